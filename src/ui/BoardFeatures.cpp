#include "ui/BoardFeature.h"

#include "ui/CandidateCommands.h"
#include "ui/UndoCommands.h"

std::vector<std::unique_ptr<BoardFeature>> makeBoardFeatures(BoardWindow &window)
{
    std::vector<std::unique_ptr<BoardFeature>> features;
    features.push_back(std::make_unique<UndoCommands>(window));
    features.push_back(std::make_unique<CandidateCommands>(window));
    return features;
}
