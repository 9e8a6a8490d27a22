#pragma once
// Small helpers the simulator dialogs share: lists filled from the core's entries, and the check
// of an integer field when a dialog closes with OK.
#include <QString>
#include <string_view>
#include <vector>

class QComboBox;
class QLineEdit;

namespace marl {
class UserInterface;
}

namespace marl::gui {

void fillList(QComboBox* list, const std::vector<std::string_view>& entries);
// Selects `position`, or nothing when the list has no such entry.
void selectListPosition(QComboBox* list, int position);

// Reads an integer field checked against low..high.  A refused value is reported in the style of
// the platform's range check; the focus goes to the field with its text selected and false is
// returned, so that the dialog stays open.
bool readIntegerField(QLineEdit* field, int low, int high, UserInterface& ui, int& value);

// An integer as a field shows it.
QString fieldText(int value);

}  // namespace marl::gui
