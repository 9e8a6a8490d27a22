/*
 * Opens documents for an analysis run and owns them through unique pointers, so the raw pointers
 * it hands out stay valid while the list grows.
 */
#include "core/document/AnalysisDocuments.h"

#include "core/document/BatchMerge.h"
#include "core/document/DocumentLifecycle.h"
#include "core/formats/OpenDocument.h"

namespace marl {

GameDocument* AnalysisDocuments::open(const std::string& path, bool batch)
{
    auto doc = std::make_unique<GameDocument>(ui_);
    context_.batchOpening = batch;
    bool opened = openDocument(*doc, path, context_, options_);
    if (opened)
        setPathName(*doc, path, !batch, context_);
    // Reset on failure as well, so that a later open through the same context does not inherit the
    // batch flag.
    context_.batchOpening = false;
    if (!opened)
        return nullptr;
    documents_.push_back(std::move(doc));
    return documents_.back().get();
}

void AnalysisDocuments::batchMergeDocument(GameDocument& doc)
{
    if (merge)
        merge(doc, context_, options_);
    else
        batchMerge(doc, false, context_, options_);
}

std::vector<GameDocument*> AnalysisDocuments::openDocuments()
{
    std::vector<GameDocument*> list;
    list.reserve(documents_.size());
    for (const auto& d : documents_)
        list.push_back(d.get());
    return list;
}

}  // namespace marl
