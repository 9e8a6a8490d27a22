#pragma once
// A set of open documents owned outside any window system, for batch analysis from the
// command-line tool and from tests: the first document is the one analysed, earlier turns are
// opened beside it with the batch-opening flag and merged with the non-interactive Batch Merge.
#include <functional>
#include <memory>
#include <vector>

#include "core/analysis/HeroAnalysis.h"
#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"

namespace marl {

class AnalysisDocuments : public AnalysisHost {
public:
    AnalysisDocuments(UserInterface& ui, const ResultsOptions& options) : ui_(ui), options_(options) {}

    // Opens a document the way the application opens a file; null when it did not open.
    GameDocument* open(const std::string& path, bool batch = false);

    std::vector<GameDocument*> openDocuments() override;
    GameDocument* openBatchDocument(const std::string& path) override { return open(path, true); }
    // The non-interactive Batch Merge, or `merge` when one is set.
    void batchMergeDocument(GameDocument& doc) override;
    OpenContext* openContext() override { return &context_; }

    // Replaces the merge step (tests watch it with this).
    std::function<void(GameDocument&, OpenContext&, const ResultsOptions&)> merge;
    OpenContext& context() { return context_; }

private:
    UserInterface& ui_;
    ResultsOptions options_;
    OpenContext context_;
    std::vector<std::unique_ptr<GameDocument>> documents_;
};

}  // namespace marl
