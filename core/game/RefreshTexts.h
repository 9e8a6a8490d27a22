#pragma once
// After a display option changes (and after merges), every open document rebuilds its results
// text and its orders summary and tells its views to update with hint 7.
namespace marl {

class CMarlDoc;
struct ResultsOptions;

void refreshTexts(CMarlDoc& doc, const ResultsOptions& options);

}  // namespace marl
