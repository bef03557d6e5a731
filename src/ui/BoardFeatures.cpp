/*
 * Builds the window's features in a fixed order and hands them to the caller, who owns them;
 * BoardHighlights keeps the window's reference, so the window must outlive it.
 */
#include "ui/BoardFeature.h"

#include "ui/BoardHighlights.h"
#include "ui/CandidateCommands.h"
#include "ui/MistakeMarks.h"
#include "ui/UndoCommands.h"

std::vector<std::unique_ptr<BoardFeature>> makeBoardFeatures(BoardWindow &window)
{
    std::vector<std::unique_ptr<BoardFeature>> features;
    features.push_back(std::make_unique<UndoCommands>(window));
    features.push_back(std::make_unique<CandidateCommands>(window));
    features.push_back(std::make_unique<MistakeMarks>(window));
    features.push_back(std::make_unique<BoardHighlights>(window));
    return features;
}
