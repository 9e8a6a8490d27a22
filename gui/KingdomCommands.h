#pragma once
// The Action menu's kingdom commands: Check For Action Errors, Treat With Kings, Break With
// Kings, Vote, Send Message and Set New Abilities, carried out on one document.
#include <functional>

class QWidget;

namespace marl {
class CMarlDoc;
struct ResultsOptions;
}

namespace marl::gui {

class CMainFrame;

void onCheckActions(CMarlDoc& doc);
void onTreatWithKings(QWidget* parent, CMarlDoc& doc);
void onBreakWithKings(QWidget* parent, CMarlDoc& doc);
void onVote(QWidget* parent, CMarlDoc& doc);
void onSendMessage(QWidget* parent, CMarlDoc& doc);
void onSetNewAbilities(QWidget* parent, CMarlDoc& doc, const ResultsOptions& options);

// Gives the commands their status texts and handlers; `handle` connects a command id to a
// handler the way the main frame does for its own commands.
void installKingdomCommands(CMainFrame& frame, const std::function<void(int, std::function<void()>)>& handle);
// Set New Abilities is offered only while the turn brought a king too weak to be a living one.
bool kingdomCommandEnabled(int id, const CMarlDoc* doc);

}  // namespace marl::gui
