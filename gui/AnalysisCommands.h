#pragma once
// The Analysis Window, Batch Analysis and Find in Files commands of the main window: they run the
// core's analysis and search on the active document and open the window that shows the result.
namespace marl::gui {

class CMarlApp;
class CMainFrame;

void onAnalysisWindow(CMarlApp& app, CMainFrame& frame);
void onBatchAnalysis(CMarlApp& app, CMainFrame& frame);
void onFindInFiles(CMarlApp& app, CMainFrame& frame);

}  // namespace marl::gui
