#pragma once
// The Action menu's kingdom commands: Check For Action Errors, Treat With Kings, Break With
// Kings, Vote, Send Message and Set New Abilities, carried out on one document.
#include <functional>

class QWidget;

namespace marl {
class GameDocument;
struct ResultsOptions;
}

namespace marl::gui {

class MainWindow;

void onCheckActions(GameDocument& doc);
void onTreatWithKings(QWidget* parent, GameDocument& doc);
void onBreakWithKings(QWidget* parent, GameDocument& doc);
void onVote(QWidget* parent, GameDocument& doc);
void onSendMessage(QWidget* parent, GameDocument& doc);
void onSetNewAbilities(QWidget* parent, GameDocument& doc, const ResultsOptions& options);

// Gives the commands their status texts and handlers; `handle` connects a command id to a
// handler the way the main frame does for its own commands.
void installKingdomCommands(MainWindow& frame, const std::function<void(int, std::function<void()>)>& handle);
// Set New Abilities is offered only while the turn brought a king too weak to be a living one.
bool kingdomCommandEnabled(int id, const GameDocument* doc);

}  // namespace marl::gui
