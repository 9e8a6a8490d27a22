/*
 * Puts the working order held by an EnterMovesModel on screen and turns clicks and typing into
 * calls on that model. The widgets are only a view: handlers pass game text to model_, and
 * buildPage() refills the controls from model_.page() when the page has to change. Refills are
 * kept from coming back as edits by building_ and by signal blockers, so new handlers and refills
 * need one of the two. The constructor creates the widgets first, then lays them out, connects
 * them and measures them, each step using what the earlier ones made. run() waits in its own event
 * loop until finish() accepts or the dialog is rejected, and the small ask functions fetch the
 * extra answer some encounter steps need.
 */
#include "gui/EnterMovesDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/model/PhasePlan.h"
#include "gui/Encoding.h"
#include "gui/TextFont.h"

namespace marl::gui {

namespace {

// The list controls' fixed-pitch font, 14 units high.
QFont listFont() { return textViewFont(14); }

// Keeps order and count, so a row in a widget filled from the result is also the index in the
// model's vector.
QStringList toStrings(const std::vector<std::string>& texts)
{
    QStringList out;
    for (const std::string& t : texts)
        out << fromGameText(t);
    return out;
}

// The first entry whose text starts with the first two letters typed.
int entryForTwoLetters(const QStringList& entries, const QString& text)
{
    // One letter is too little to choose by; -1 tells the callers to leave everything as it is.
    if (text.size() < 2)
        return -1;
    // Letters after the second are ignored: with the entries "Swap" and "Swim", typing "swim"
    // still gives row 0, because "sw" already fits "Swap".
    QString prefix = text.left(2);
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].startsWith(prefix, Qt::CaseInsensitive))
            return i;
    return -1;
}

// The one-question dialogs Add opens: a combo box of choices (or a plain field when there are
// none to offer) under a prompt.
class CompanionDialog : public QDialog {
public:
    // A null choices pointer selects the plain field, otherwise the combo box is built; exactly
    // one of combo_ and edit_ is set afterwards, which answer() relies on. The list is read only
    // during construction.
    CompanionDialog(const QString& name, const QString& title, const QString& prompt, const QStringList* choices,
                    int maxLength, QWidget* parent)
        : QDialog(parent)
    {
        setObjectName(name);
        setWindowTitle(title);
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(prompt, this);
        layout->addWidget(label);
        if (choices) {
            combo_ = new QComboBox(this);
            combo_->setObjectName(QStringLiteral("answer"));
            combo_->setEditable(true);
            // Enter in the field must not add the typed text to the offered choices.
            combo_->setInsertPolicy(QComboBox::NoInsert);
            combo_->setFont(listFont());
            combo_->addItems(*choices);
            // Filling the combo box selects its first item; -1 empties the field again, so OK
            // without a choice answers with an empty string and not with the first entry.
            combo_->setCurrentIndex(-1);
            combo_->lineEdit()->setMaxLength(maxLength);
            combo_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 20);
            // Two letters typed complete to the first choice they start.
            connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
                // Only at exactly two letters: a third one typed over the completion is left
                // alone, so the player can go on to a different text.
                if (text.size() != 2)
                    return;
                QStringList items;
                for (int i = 0; i < combo_->count(); ++i)
                    items << combo_->itemText(i);
                int i = entryForTwoLetters(items, text);
                if (i >= 0) {
                    combo_->lineEdit()->setText(items[i]);
                    // Selects what the completion added, so the next key replaces it: for an
                    // eight-letter entry, six letters from position 2.
                    combo_->lineEdit()->setSelection(2, static_cast<int>(items[i].size()) - 2);
                }
            });
            label->setBuddy(combo_);
            layout->addWidget(combo_);
        } else {
            edit_ = new QLineEdit(this);
            edit_->setObjectName(QStringLiteral("answer"));
            edit_->setMaxLength(maxLength);
            edit_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 28);
            label->setBuddy(edit_);
            layout->addWidget(edit_);
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->setObjectName(QStringLiteral("buttons"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
    }

    // With a combo box this is the text in its field, which need not be one of the choices.
    QString answer() const { return combo_ ? combo_->currentText() : edit_->text(); }

private:
    QComboBox* combo_ = nullptr;
    QLineEdit* edit_ = nullptr;
};

// Blocks until the dialog closes. Nothing means cancelled, which callers must keep apart from an
// accepted empty string.
std::optional<QString> ask(CompanionDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.answer();
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would then
    // take the Enter key from OK.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

std::optional<QString> askCombatSpell(const std::vector<std::string>& choices, QWidget* parent)
{
    // A local that outlives the dialog, which is given its address.
    QStringList items = toStrings(choices);
    CompanionDialog dialog(QStringLiteral("combatSpellDialog"), QStringLiteral("Casting a Personal Combat Spell"),
                           QStringLiteral("Which personal combat spell will you cast?"), &items, 64, parent);
    return ask(dialog);
}

// The give flag changes only the title and the prompt; the list, the length limit and the object
// name are the same for both uses.
std::optional<QString> askItem(bool give, const std::vector<std::string>& choices, QWidget* parent)
{
    QStringList items = toStrings(choices);
    CompanionDialog dialog(QStringLiteral("itemDialog"), give ? QStringLiteral("Give Item") : QStringLiteral("Use Item"),
                           give ? QStringLiteral("&What item will you give?") : QStringLiteral("&What item will you use?"),
                           &items, 80, parent);
    return ask(dialog);
}

// Passes no choices, so the dialog shows a plain field, limited to kSayTextEntered characters.
std::optional<QString> askSay(QWidget* parent)
{
    CompanionDialog dialog(QStringLiteral("sayDialog"), QStringLiteral("Say Something Interesting During Combat"),
                           QStringLiteral("What will you say?"), nullptr, static_cast<int>(kSayTextEntered), parent);
    return ask(dialog);
}

// ---- the simple combo box ---------------------------------------------------------------------------

SimpleCombo::SimpleCombo(const QString& name, QWidget* parent) : QWidget(parent)
{
    // The parts are named after the whole: "action" gives "actionEdit" and "actionEntries".
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(name + QStringLiteral("Edit"));
    list_ = new QListWidget(this);
    list_->setObjectName(name + QStringLiteral("Entries"));
    edit_->setFont(listFont());
    list_->setFont(listFont());
    list_->setUniformItemSizes(true);
    layout->addWidget(edit_);
    layout->addWidget(list_, 1);
    // Focus given to the combo as a whole lands in its edit field; sizeForEveryPage() depends on
    // this when it sets the first focus.
    setFocusProxy(edit_);
}

// The selected row must be -1 or a valid index into the entries, as it is used to index them
// directly. With a row selected the field shows that entry and the page's own text is ignored;
// with -1 it shows the text.
void SimpleCombo::setPage(const PageList& page)
{
    // Clearing the list and setting its row emit currentRowChanged, which would run the dialog's
    // handlers and report the refill to the model as a choice.
    QSignalBlocker blockList(list_);
    QSignalBlocker blockEdit(edit_);
    list_->clear();
    list_->addItems(toStrings(page.entries));
    list_->setCurrentRow(page.selected);
    if (page.selected >= 0)
        list_->scrollToItem(list_->item(page.selected));
    edit_->setText(fromGameText(page.selected >= 0 ? page.entries[static_cast<size_t>(page.selected)] : page.text));
}

// ---- the dialog -----------------------------------------------------------------------------------------

EnterMovesDialog::EnterMovesDialog(EnterMovesModel& model, QWidget* parent) : QDialog(parent), model_(model)
{
    setObjectName(QStringLiteral("enterMovesDialog"));
    setWindowTitle(fromGameText(model.caption()));
    int charWidth = textViewCharWidth(listFont());
    createActionList(charWidth);
    createPageFields(charWidth);
    createButtons();
    layOut();
    connectFields();
    // Last, because it measures the finished layout and builds the first page, which touches the
    // widgets made above.
    sizeForEveryPage();
}

// The list of the actions that can be entered, with the order's own selected.
void EnterMovesDialog::createActionList(int charWidth)
{
    actionLabel_ = new QLabel(QStringLiteral("&Select Action:"), this);
    action_ = new SimpleCombo(QStringLiteral("action"), this);
    actionLabel_->setBuddy(action_->edit());
    // Entries go in the order of kEnterableActions, so a row in this list is an index into that
    // array; actionChosen() and actionTyped() turn rows back into actions that way.
    PageList actions;
    for (int kind : kEnterableActions)
        actions.entries.push_back(actionEntryText(kind));
    for (size_t i = 0; i < kEnterableActions.size(); ++i)
        if (kEnterableActions[i] == model_.working().action)
            actions.selected = static_cast<int>(i);
    action_->setPage(actions);
    // Widths are counted in characters of the list font plus a fixed allowance: at 8 pixels a
    // character this is 8 * 22 + 24 = 200.
    action_->setFixedWidth(charWidth * 22 + 24);

}

// The page: the hint, the main and second lists, Add and Del, the order's list, the gold field,
// the spell target and the terrain.
void EnterMovesDialog::createPageFields(int charWidth)
{
    hint_ = new QLabel(this);
    hint_->setObjectName(QStringLiteral("hint"));
    hint_->setWordWrap(true);
    hint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for three lines, so hints of one to three lines leave the lists below in the same
    // place.
    hint_->setMinimumHeight(fontMetrics().lineSpacing() * 3 + 4);

    main_ = new SimpleCombo(QStringLiteral("mainList"), this);
    main_->setMinimumWidth(charWidth * 26 + 24);

    secondLabel_ = new QLabel(QStringLiteral("&For Leader:"), this);
    secondLabel_->setObjectName(QStringLiteral("secondLabel"));
    second_ = new QComboBox(this);
    second_->setObjectName(QStringLiteral("secondList"));
    second_->setEditable(true);
    second_->setInsertPolicy(QComboBox::NoInsert);
    second_->setFont(listFont());
    second_->setMinimumWidth(charWidth * 20 + 30);
    // The size hint comes from a minimum length and not from the entries, so refilling the list
    // with longer texts does not widen the dialog.
    second_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    secondLabel_->setBuddy(second_);

    add_ = button(QStringLiteral("&Add ->"), QStringLiteral("addButton"), this);
    del_ = button(QStringLiteral("<- &Del"), QStringLiteral("delButton"), this);

    order_ = new QListWidget(this);
    order_->setObjectName(QStringLiteral("orderList"));
    order_->setFont(listFont());
    order_->setMinimumWidth(charWidth * 22 + 24);

    goldLabel_ = new QLabel(QStringLiteral("&Gold or Item#:"), this);
    gold_ = new QLineEdit(this);
    gold_->setObjectName(QStringLiteral("gold"));
    // Three characters at most, so no number above 999 can be typed; whether the order can hold it
    // is for the model to say in goldEdited().
    gold_->setMaxLength(3);
    gold_->setMaximumWidth(charWidth * 8 + 12);
    goldLabel_->setBuddy(gold_);

    spellPrompt_ = new QLabel(this);
    spellPrompt_->setObjectName(QStringLiteral("spellPrompt"));
    spellPrompt_->setWordWrap(true);
    spellTarget_ = new SimpleCombo(QStringLiteral("spellTarget"), this);
    spellTarget_->setMinimumWidth(charWidth * 24 + 24);
    terrainLabel_ = new QLabel(QStringLiteral("&Terrain"), this);
    terrain_ = new QComboBox(this);
    terrain_->setObjectName(QStringLiteral("terrain"));
    terrain_->setFont(listFont());
    terrain_->setMinimumWidth(charWidth * 12 + 30);
    terrainLabel_->setBuddy(terrain_);

}

void EnterMovesDialog::createButtons()
{
    ok_ = button(QStringLiteral("OK"), QStringLiteral("okButton"), this);
    // The one default button: Enter confirms the order.
    ok_->setDefault(true);
    cancel_ = button(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), this);
    nextPhase_ = button(QStringLiteral("&Next Phase..."), QStringLiteral("nextPhaseButton"), this);
    clear_ = button(QStringLiteral("C&lear"), QStringLiteral("clearButton"), this);
    hide_ = button(QStringLiteral("&Hide"), QStringLiteral("hideButton"), this);
    // Decided once for the life of the dialog, unlike Move To, whose visibility buildPage() asks
    // the model about each time.
    nextPhase_->setEnabled(model_.nextPhaseAllowed());
    moveTo_ = button(QStringLiteral("Move &To"), QStringLiteral("moveToButton"), this);
    moveTo_->setToolTip(QStringLiteral("Fill this and the following phases with moves along the shortest route to the province"));

}

// The action list, the page (hint, main list, second list, gold), Add and Del, the order's list
// or the spell target, and the buttons.
void EnterMovesDialog::layOut()
{
    // The inner layouts are made without a parent; adding them to an outer layout hands them over,
    // and the outermost one belongs to the dialog.
    auto* actionColumn = new QVBoxLayout;
    actionColumn->addWidget(actionLabel_);
    actionColumn->addWidget(action_, 1);

    auto* pageColumn = new QVBoxLayout;
    pageColumn->addWidget(main_, 1);
    auto* secondRow = new QHBoxLayout;
    secondRow->addWidget(secondLabel_);
    secondRow->addWidget(second_, 1);
    pageColumn->addLayout(secondRow);
    auto* goldRow = new QHBoxLayout;
    goldRow->addWidget(goldLabel_);
    goldRow->addWidget(gold_);
    goldRow->addStretch(1);
    pageColumn->addLayout(goldRow);

    auto* addColumn = new QVBoxLayout;
    addColumn->addStretch(1);
    addColumn->addWidget(add_);
    addColumn->addWidget(del_);
    addColumn->addStretch(1);

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(order_, 1);
    listColumn->addWidget(spellPrompt_);
    listColumn->addWidget(spellTarget_, 1);
    auto* terrainRow = new QHBoxLayout;
    terrainRow->addWidget(terrainLabel_);
    terrainRow->addWidget(terrain_, 1);
    listColumn->addLayout(terrainRow);

    auto* buttonColumn = new QVBoxLayout;
    for (QPushButton* b : {ok_, cancel_, nextPhase_, moveTo_, clear_, hide_})
        buttonColumn->addWidget(b);
    buttonColumn->addStretch(1);

    auto* body = new QHBoxLayout;
    // Only the page and list columns stretch, so extra width is shared by the lists while the Add
    // and Del column keeps its own.
    body->addLayout(pageColumn, 1);
    body->addLayout(addColumn);
    body->addLayout(listColumn, 1);

    auto* centre = new QVBoxLayout;
    centre->addWidget(hint_);
    centre->addLayout(body, 1);

    auto* top = new QHBoxLayout(this);
    top->addLayout(actionColumn);
    top->addLayout(centre, 1);
    top->addLayout(buttonColumn);

    if (model_.specialPlan()) {
        // The special plan has no action to choose: the page starts at the left edge.
        actionLabel_->hide();
        action_->hide();
        top->setContentsMargins(15, top->contentsMargins().top(), top->contentsMargins().right(),
                                top->contentsMargins().bottom());
    }

}

// textEdited and activated come only from the user, so setting a text or an index from code does
// not trigger them. currentRowChanged is emitted for changes made in code as well, so whoever
// moves a row must block the list or have the handler check building_.
void EnterMovesDialog::connectFields()
{
    connect(action_->list(), &QListWidget::currentRowChanged, this, &EnterMovesDialog::actionChosen);
    connect(action_->edit(), &QLineEdit::textEdited, this, &EnterMovesDialog::actionTyped);
    connect(main_->edit(), &QLineEdit::textEdited, this, &EnterMovesDialog::mainTyped);
    connect(main_->list(), &QListWidget::currentRowChanged, this, &EnterMovesDialog::mainChosen);
    connect(main_->list(), &QListWidget::itemDoubleClicked, this, [this] {
        // A double click stands for the Add button, so it does nothing on pages that do not show
        // it.
        if (add_->isVisible())
            add();
    });
    connect(second_->lineEdit(), &QLineEdit::textEdited, this, &EnterMovesDialog::secondTyped);
    // Picking from the drop-down does not emit textEdited, so the chosen text is passed on as if
    // it had been typed.
    connect(second_, &QComboBox::activated, this, [this](int index) { secondTyped(second_->itemText(index)); });
    connect(order_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!building_)
            model_.orderLineSelected(row);
    });
    connect(order_, &QListWidget::itemDoubleClicked, this, [this] {
        if (del_->isVisible())
            del();
    });
    connect(gold_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // An amount the order cannot hold is not typed: the field goes back to the one it holds.
        if (!model_.goldEdited(toGameText(text))) {
            QSignalBlocker quiet(gold_);
            gold_->setText(fromGameText(model_.page().gold));
        }
    });
    // Shared by the field and the list below, so both ways of naming a target reach the model
    // through the same call.
    auto spellTyped = [this](const QString& text) {
        if (!building_)
            model_.spellTargetEdited(toGameText(text));
    };
    connect(spellTarget_->edit(), &QLineEdit::textEdited, this, spellTyped);
    connect(spellTarget_->list(), &QListWidget::currentRowChanged, this, [this, spellTyped](int row) {
        // A row of -1 means the list lost its current item; there is no text to fetch then.
        if (building_ || row < 0)
            return;
        QString text = spellTarget_->list()->item(row)->text();
        spellTarget_->edit()->setText(text);
        // Setting the field from code emits no textEdited, so the model has to be told here.
        spellTyped(text);
    });
    connect(terrain_, &QComboBox::activated, this, [this](int index) { model_.terrainSelected(index); });
    connect(add_, &QPushButton::clicked, this, &EnterMovesDialog::add);
    connect(del_, &QPushButton::clicked, this, &EnterMovesDialog::del);
    // OK, Next Phase and Move To differ only in the value run() returns; all three must pass the
    // model's check in finish(). Cancel goes straight to reject() and skips it.
    connect(ok_, &QPushButton::clicked, this, [this] { finish(DialogEnd::Ok); });
    connect(nextPhase_, &QPushButton::clicked, this, [this] { finish(DialogEnd::NextPhase); });
    connect(moveTo_, &QPushButton::clicked, this, [this] { finish(DialogEnd::MoveTo); });
    connect(clear_, &QPushButton::clicked, this, &EnterMovesDialog::clearPhase);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(hide_, &QPushButton::clicked, this, &EnterMovesDialog::hideUntilUnhide);
    // The only two fields whose loss of focus eventFilter() acts on.
    main_->edit()->installEventFilter(this);
    second_->lineEdit()->installEventFilter(this);

}

void EnterMovesDialog::sizeForEveryPage()
{
    // The hints wrap to whatever width the lists leave them: their text never widens the dialog.
    hint_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    spellPrompt_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    spellPrompt_->setMinimumHeight(fontMetrics().lineSpacing() * 2 + 4);

    // The dialog template's 337 x 193 units, or the room of the fullest page when that is more:
    // every page then fits, and a page change never resizes the dialog.
    QSize room = roomForEveryPage();
    // Must follow the measurement, which leaves every page control visible; this hides those the
    // current page does not use.
    buildPage();
    setMinimumSize(room);
    // The starting size grows where the fullest page needs it: a room of 600 x 450 turns 780 x 400
    // into 780 x 450.
    resize(QSize(model_.specialPlan() ? 560 : 780, 400).expandedTo(room));
    if (model_.specialPlan())
        main_->setFocus();
    else
        action_->setFocus();
}

bool EnterMovesDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a field shows the value it now holds in the page's own form.
    if (event->type() == QEvent::FocusOut) {
        // The model returns no text when the field is to stay as it is.
        if (watched == main_->edit()) {
            if (auto text = model_.mainLeft())
                main_->edit()->setText(fromGameText(*text));
        } else if (watched == second_->lineEdit()) {
            if (auto text = model_.secondLeft())
                second_->lineEdit()->setText(fromGameText(*text));
        }
    }
    // The event is passed on, so the field still handles its own loss of focus; returning true
    // here would swallow it.
    return QDialog::eventFilter(watched, event);
}

// Called before the dialog is shown, so nothing flickers on screen. It leaves all these controls
// visible, and buildPage() has to run afterwards. The action list is not among them because its
// visibility is settled in layOut() and does not depend on the page.
QSize EnterMovesDialog::roomForEveryPage()
{
    // Every control of every page at once: the rows and columns no page exceeds.
    for (QWidget* w : std::initializer_list<QWidget*>{main_, secondLabel_, second_, add_, del_, order_, goldLabel_, gold_,
                                                      spellPrompt_, spellTarget_, terrainLabel_, terrain_})
        w->setVisible(true);
    // Makes the layout take in the changed visibility before its minimum is read.
    layout()->activate();
    return layout()->minimumSize();
}

// Refills every control from one snapshot of the model's page. With keepMainText the main field
// keeps the text it has, for calls that come from an edit of that very field.
void EnterMovesDialog::buildPage(bool keepMainText)
{
    // Handlers that check this flag ignore the signals raised while the controls are refilled.
    building_ = true;
    EnterMovesPage page = model_.page();
    hint_->setText(fromGameText(page.hint));
    moveTo_->setVisible(model_.moveToAllowed());

    // Read before setPage() overwrites it.
    QString mainText = main_->edit()->text();
    main_->setPage(page.main);
    if (keepMainText)
        main_->edit()->setText(mainText);
    // The groups are bit flags, one for each set of controls the page shows; hidden controls are
    // filled all the same.
    main_->setVisible(page.groups & GROUP_MAIN_LIST);

    bool second = page.groups & GROUP_SECOND_LIST;
    secondLabel_->setText(fromGameText(page.secondLabel.empty() ? std::string("&For Leader:") : page.secondLabel));
    {
        QSignalBlocker block(second_);
        second_->clear();
        second_->addItems(toStrings(page.second.entries));
        second_->setCurrentIndex(page.second.selected);
        // After setCurrentIndex(), which writes the field itself: with -1 it would leave it empty,
        // and the page's free text has to appear there.
        second_->setEditText(fromGameText(page.second.selected >= 0 ? page.second.entries[static_cast<size_t>(page.second.selected)]
                                                                    : page.second.text));
    }
    secondLabel_->setVisible(second);
    second_->setVisible(second);

    add_->setVisible(page.groups & GROUP_ADD_DEL);
    del_->setVisible(page.groups & GROUP_ADD_DEL);

    {
        QSignalBlocker block(order_);
        // Taken before clear(), which resets the current row to -1.
        int row = order_->currentRow();
        order_->clear();
        order_->addItems(toStrings(page.order.entries));
        // Without a row from the model the old one is kept as far as it still exists: row 4 in a
        // list now three long becomes min(4, 2) = 2, and an empty list gives -1, no selection.
        order_->setCurrentRow(page.order.selected >= 0 ? page.order.selected : std::min(row, order_->count() - 1));
    }
    order_->setVisible(page.groups & GROUP_ORDER_LIST);

    bool gold = page.groups & GROUP_GOLD;
    gold_->setText(fromGameText(page.gold));
    goldLabel_->setVisible(gold);
    gold_->setVisible(gold);

    bool spell = page.groups & GROUP_SPELL_TARGET;
    spellPrompt_->setText(fromGameText(page.spellPrompt));
    spellTarget_->setPage(page.spellTargets);
    spellPrompt_->setVisible(spell);
    spellTarget_->setVisible(spell);

    bool terrain = page.groups & GROUP_TERRAIN;
    {
        QSignalBlocker block(terrain_);
        terrain_->clear();
        terrain_->addItems(toStrings(page.terrains.entries));
        terrain_->setCurrentIndex(page.terrains.selected);
    }
    terrainLabel_->setVisible(terrain);
    terrain_->setVisible(terrain);
    building_ = false;
    // A page with more controls than the last one may need more room.
    if (isVisible()) {
        layout()->activate();
        // Grows only: at 780 x 400 with a hint of 700 x 430 the result is 780 x 430, and a size
        // the player dragged larger is kept. Skipped during construction, when the dialog is not
        // visible yet.
        resize(size().expandedTo(minimumSizeHint()));
    }
}

void EnterMovesDialog::actionChosen(int row)
{
    // Protects the array access below, also against the -1 of a list without a current row.
    if (row < 0 || row >= static_cast<int>(kEnterableActions.size()))
        return;
    {
        QSignalBlocker block(action_->edit());
        action_->edit()->setText(action_->list()->item(row)->text());
    }
    model_.changeAction(kEnterableActions[static_cast<size_t>(row)]);
    buildPage();
}

// Acts as soon as two letters match an entry and leaves the typed text as it stands. Every later
// letter comes through here too and finds the same row, so changeAction() is called again with the
// same action.
void EnterMovesDialog::actionTyped(const QString& text)
{
    QStringList entries;
    for (int i = 0; i < action_->list()->count(); ++i)
        entries << action_->list()->item(i)->text();
    int row = entryForTwoLetters(entries, text);
    if (row < 0)
        return;
    {
        // Otherwise actionChosen() would run as well, change the action a second time and replace
        // the typed text with the full entry.
        QSignalBlocker block(action_->list());
        action_->list()->setCurrentRow(row);
    }
    model_.changeAction(kEnterableActions[static_cast<size_t>(row)]);
    buildPage();
}

// The model may answer with a completed text, with word that the page has changed, or both. The
// highlight is moved last, since a rebuild refills the list it belongs to.
void EnterMovesDialog::mainTyped(const QString& text)
{
    EnterMovesModel::Edit edit = model_.mainEdited(toGameText(text));
    if (edit.text) {
        QSignalBlocker block(main_->edit());
        QString completed = fromGameText(*edit.text);
        main_->edit()->setText(completed);
        // Selects only what was added: three letters typed and completed to ten select seven from
        // position 3, and the next key replaces them.
        main_->edit()->setSelection(static_cast<int>(text.size()), static_cast<int>(completed.size() - text.size()));
    }
    if (edit.pageChanged)
        buildPage(true);
    followTypedText();
}

void EnterMovesDialog::followTypedText()
{
    // The list's highlight moves to what the field now stands for: the entry of the value typed,
    // or the entry the typed code was completed to; nothing when the text names no entry.
    int row = model_.page().main.selected;
    QListWidget* list = main_->list();
    if (row < 0) {
        // The model names no row, so the field's exact text is looked up among the entries; the
        // first match wins.
        const QString text = main_->edit()->text();
        for (int i = 0; i < list->count() && row < 0; ++i)
            if (list->item(i)->text() == text)
                row = i;
    }
    // Moving the highlight must not count as a choice: mainChosen() would write the entry over
    // what is being typed.
    QSignalBlocker block(list);
    if (row >= 0 && row < list->count()) {
        list->setCurrentRow(row);
        list->scrollToItem(list->item(row));
    } else {
        list->setCurrentItem(nullptr);
        list->clearSelection();
    }
}

void EnterMovesDialog::mainChosen(int row)
{
    if (building_ || row < 0)
        return;
    QString text = main_->list()->item(row)->text();
    {
        QSignalBlocker block(main_->edit());
        main_->edit()->setText(text);
    }
    // The field already holds a complete entry, so a completion in the answer is not used, only
    // whether the page changed.
    EnterMovesModel::Edit edit = model_.mainEdited(toGameText(text));
    if (edit.pageChanged)
        buildPage(true);
}

void EnterMovesDialog::secondTyped(const QString& text)
{
    if (!building_)
        model_.secondEdited(toGameText(text));
}

// Encounter pages first ask the model which companion question goes with the choice; other pages
// hand over the text alone. A refusal or a cancelled question returns before anything is rebuilt,
// so the dialog stays as it was.
void EnterMovesDialog::add()
{
    // Text and row are read now because buildPage() below replaces both.
    std::string text = toGameText(main_->edit()->text());
    int row = main_->list()->currentRow();
    if (model_.encounterPage()) {
        AddRequest request = model_.addRequest(text);
        if (!request.possible)
            return;
        // Starts as a present but empty string, so a step without a companion passes the test
        // below with an empty text, while a cancelled dialog sets it to nothing and stops the add.
        std::optional<QString> answer = QString();
        switch (request.companion) {
        case Companion::CombatSpell: answer = askCombatSpell(model_.combatSpellChoices(), this); break;
        case Companion::UseItem: answer = askItem(false, model_.itemChoices(), this); break;
        case Companion::GiveItem: answer = askItem(true, model_.itemChoices(), this); break;
        case Companion::Say: answer = askSay(this); break;
        case Companion::None: break;
        }
        if (!answer || !model_.addEncounterStep(request.choice, toGameText(*answer)))
            return;
    } else if (!model_.addEntry(text)) {
        return;
    }
    buildPage();
    // The entry just added stays chosen in the main list, when it is still offered.
    int again = -1;
    // No early exit: with equal entries the last one is chosen.
    for (int i = 0; i < main_->list()->count(); ++i)
        if (main_->list()->item(i)->text() == fromGameText(text))
            again = i;
    QSignalBlocker block(main_->list());
    // When the entry is gone the highlight stays near its old place: row 3 in a list now three
    // long becomes min(3, 2) = 2. The field is emptied in that case.
    main_->list()->setCurrentRow(again >= 0 ? again : std::min(row, main_->list()->count() - 1));
    main_->edit()->setText(again >= 0 ? fromGameText(text) : QString());
    // Left unblocked, unlike the main list, so a change of row reaches orderLineSelected() and the
    // model knows the new current line.
    order_->setCurrentRow(order_->count() - 1);
}

void EnterMovesDialog::del()
{
    int line = order_->currentRow();
    if (line < 0)
        return;
    // The model returns the row to select next; it is applied only after buildPage() has refilled
    // the list, and blocked so that it is not reported back.
    int next = model_.removeEntry(line);
    buildPage();
    QSignalBlocker block(order_);
    order_->setCurrentRow(next);
}

DialogEnd EnterMovesDialog::run()
{
    // A local loop rather than exec(): hiding the dialog (Hide) would end exec().
    setModal(true);
    QEventLoop loop;
    // Both accept() and reject() end in finished, while hide() alone does not emit it, so the loop
    // goes on while the dialog is hidden. The connection goes away with the loop.
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec();
    // end_ counts only after an accept; any other way of closing is a Cancel.
    return result() == QDialog::Accepted ? end_ : DialogEnd::Cancel;
}

void EnterMovesDialog::finish(DialogEnd end)
{
    // A refused order keeps the dialog open, the message shown and the entries as they are.
    if (!model_.acceptIfValid())
        return;
    // Stored before accept() ends the loop, since run() returns it.
    end_ = end;
    QDialog::accept();
}

// Closes like OK, so the cleared order has to pass the same check and the dialog stays open if it
// is refused.
void EnterMovesDialog::clearPhase()
{
    model_.clear();
    finish(DialogEnd::Ok);
}

void EnterMovesDialog::hideUntilUnhide()
{
    hide();
    // Given this dialog's parent and not the dialog itself, which is hidden at this point.
    QDialog wait(parentWidget());
    wait.setObjectName(QStringLiteral("unhideDialog"));
    wait.setWindowTitle(QStringLiteral("Click to return"));
    auto* layout = new QVBoxLayout(&wait);
    auto* unhide = new QPushButton(QStringLiteral("&Unhide"), &wait);
    unhide->setObjectName(QStringLiteral("unhideButton"));
    unhide->setDefault(true);
    layout->addWidget(unhide);
    connect(unhide, &QPushButton::clicked, &wait, &QDialog::accept);
    // The result is not looked at: the button and closing the small window both bring the dialog
    // back.
    wait.exec();
    show();
}

}  // namespace marl::gui
