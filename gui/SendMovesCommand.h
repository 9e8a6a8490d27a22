#pragma once
// File > Send Moves...: the dialog, the password of the mail server (asked once while the
// program runs, kept only in memory), then core/document/SendMoves.
class QWidget;

namespace marl {
class GameDocument;
}

namespace marl::gui {

class Application;

void sendMovesCommand(Application& app, GameDocument& doc, QWidget* parent);

// Forgets the passwords given so far (the tests start each case afresh).
void forgetMailPasswords();

}  // namespace marl::gui
