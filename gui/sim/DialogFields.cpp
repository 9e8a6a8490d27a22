/*
 * Joins the simulator dialogs' Qt widgets to the core: text is converted on its way in and out,
 * and checkIntegerField judges the numbers.
 */
#include "gui/sim/DialogFields.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/support/IntegerField.h"
#include "core/support/UserInterface.h"
#include "gui/Encoding.h"

namespace marl::gui {

void fillList(QComboBox* list, const std::vector<std::string_view>& entries)
{
    list->clear();
    for (std::string_view e : entries)
        list->addItem(fromGameText(e));
}

void selectListPosition(QComboBox* list, int position)
{
    // An index of -1 clears a combo box's selection; in a list of 4, position 4 leads there too.
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

bool readIntegerField(QLineEdit* field, int low, int high, UserInterface& ui, int& value)
{
    // On refusal value keeps what the caller had in it.
    IntegerFieldCheck check = checkIntegerField(toGameText(field->text()), low, high);
    if (check.ok) {
        value = check.value;
        return true;
    }
    ui.messageBox(check.message, kDefaultCaption, MessageIcon::Exclamation, MessageButtons::Ok);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    return false;
}

QString fieldText(int value) { return QString::number(value); }

}  // namespace marl::gui
