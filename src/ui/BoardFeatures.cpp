#include "ui/BoardFeature.h"

std::vector<std::unique_ptr<BoardFeature>> makeBoardFeatures(BoardWindow &)
{
    std::vector<std::unique_ptr<BoardFeature>> features;
    return features;
}
