#pragma once
// The commands that write the document's files or read other kingdoms' files into it: Save
// Moves, the question asked before a changed document closes, Merge, Batch Merge, Save Aux Info
// and Merge Aux Info.  The rules are the core's; this is the part that talks to the player.
#include <QString>

#include "core/model/GameDocument.h"

class QWidget;

namespace marl::gui {

class MainWindow;
class Application;
class DocumentFrame;

// The question asked before a changed document closes ("%s" is the turn file's name).
inline constexpr const char* kSaveChangesQuestion = "Save changes to %s?";

// Save Moves: writes the moves file beside the turn file.  On success the modified mark is
// cleared, the orders summary rebuilt and every view told (Hint::Orders); on failure the player has been
// told which file could not be written and the document stays modified.
bool saveMoves(GameDocument& doc);

// Asks whether to save a changed document that is about to close.  Yes saves the moves file, No
// lets the changes go, Cancel keeps the document.  True when the document may close: it was not
// changed, it was saved, or the player chose No.
bool saveModified(GameDocument& doc);

// Closing one frame: only the last frame of a changed document asks.
bool canCloseFrame(Application& app, DocumentFrame& frame);
// Closing a document with all its frames (File Close) or every document (quitting): each changed
// document is asked in turn before anything closes; a Cancel or a failed save stops there and
// nothing closes.  Documents the player let go are marked unchanged so that their frames close
// without asking again.
bool prepareToClose(GameDocument& doc);
bool prepareToCloseAll(Application& app);

// Merge: the "Merge File" dialog, then the ally's file merged (the results text and the orders
// summary are rebuilt and the views told by the merge).  Returns whether a file was merged.
bool mergeCommand(Application& app, GameDocument& doc, QWidget* parent);
// The file the Merge dialog starts in: the folder of the document's turn file, where the allies'
// files are kept.
QString mergeDialogDirectory(const GameDocument& doc);

// Batch Merge: the proposal asked with OK and Cancel, then the merges under the wait cursor.
bool batchMergeCommand(Application& app, GameDocument& doc);

// Save Aux Info and Merge Aux Info.
bool saveAuxInfoCommand(GameDocument& doc);
int mergeAuxInfoCommand(Application& app, GameDocument& doc);

// Keeps the main window's title mark of a changed document current while `frame` is open.
void watchModifiedMark(MainWindow& main, DocumentFrame& frame);

}  // namespace marl::gui
