#pragma once
// The Analysis Window, Batch Analysis and Find in Files commands of the main window: they run the
// core's analysis and search on the active document and open the window that shows the result.
namespace marl::gui {

class Application;
class MainWindow;

void onAnalysisWindow(Application& app, MainWindow& frame);
void onBatchAnalysis(Application& app, MainWindow& frame);
void onFindInFiles(Application& app, MainWindow& frame);

}  // namespace marl::gui
