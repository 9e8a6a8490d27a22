#pragma once
// The commands that write the document's files or read other kingdoms' files into it: Save
// Moves, the question asked before a changed document closes, Merge, Batch Merge, Save Aux Info
// and Merge Aux Info.  The rules are the core's; this is the part that talks to the player.
#include <QString>

#include "core/model/CMarlDoc.h"

class QWidget;

namespace marl::gui {

class CMainFrame;
class CMarlApp;
class CMarlFrame;

// The question asked before a changed document closes ("%s" is the turn file's name).
inline constexpr const char* kSaveChangesQuestion = "Save changes to %s?";

// Save Moves: writes the moves file beside the turn file.  On success the modified mark is
// cleared, the orders summary rebuilt and every view told (Hint::Orders); on failure the player has been
// told which file could not be written and the document stays modified.
bool saveMoves(CMarlDoc& doc);

// Asks whether to save a changed document that is about to close.  Yes saves the moves file, No
// lets the changes go, Cancel keeps the document.  True when the document may close: it was not
// changed, it was saved, or the player chose No.
bool saveModified(CMarlDoc& doc);

// Closing one frame: only the last frame of a changed document asks.
bool canCloseFrame(CMarlApp& app, CMarlFrame& frame);
// Closing a document with all its frames (File Close) or every document (quitting): each changed
// document is asked in turn before anything closes; a Cancel or a failed save stops there and
// nothing closes.  Documents the player let go are marked unchanged so that their frames close
// without asking again.
bool prepareToClose(CMarlDoc& doc);
bool prepareToCloseAll(CMarlApp& app);

// Merge: the "Merge File" dialog, then the ally's file merged (the results text and the orders
// summary are rebuilt and the views told by the merge).  Returns whether a file was merged.
bool mergeCommand(CMarlApp& app, CMarlDoc& doc, QWidget* parent);
// The file the Merge dialog starts in: the folder of the document's turn file, where the allies'
// files are kept.
QString mergeDialogDirectory(const CMarlDoc& doc);

// Batch Merge: the proposal asked with OK and Cancel, then the merges under the wait cursor.
bool batchMergeCommand(CMarlApp& app, CMarlDoc& doc);

// Save Aux Info and Merge Aux Info.
bool saveAuxInfoCommand(CMarlDoc& doc);
int mergeAuxInfoCommand(CMarlApp& app, CMarlDoc& doc);

// Keeps the main window's title mark of a changed document current while `frame` is open.
void watchModifiedMark(CMainFrame& main, CMarlFrame& frame);

}  // namespace marl::gui
