// The names that --technique takes: the technique table's English names and
// their short forms, in any case.
#include "cli/TechniqueNames.h"

#include "analysis/Technique.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Walks the technique table by index and looks each technique up three ways: its short form must
// be unique, and both its English name and its short form must lead back to it.
TEST(TechniqueNames, everyTechniqueIsFoundByItsNameAndByItsShortFormAlone)
{
    std::set<std::string> identifiers;
    for (std::size_t i = 0; i < TechniqueCount; ++i) {
        const auto technique = static_cast<Technique>(i);
        const std::string identifier = techniqueIdentifier(technique);
        // insert() returns false in second when the short form is already in the set, so a form
        // shared by two techniques is reported at the second one.
        EXPECT_TRUE(identifiers.insert(identifier).second) << identifier << " names two techniques";
        EXPECT_EQ(techniqueNamed(techniqueName(technique)), technique) << techniqueName(technique);
        EXPECT_EQ(techniqueNamed(identifier), technique) << identifier;
        EXPECT_EQ(identifier.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+-"), std::string::npos)
            << identifier;
    }
}

struct NameCase
{
    // Becomes part of the test's name, so it has to be unique in the list and made of letters,
    // digits or underscores.
    const char *name;
    const char *given;
    // An empty optional means that the given name must be refused.
    std::optional<Technique> technique;
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.name;
}

class TechniqueNamed : public testing::TestWithParam<NameCase>
{ };

TEST_P(TechniqueNamed, takesNamesInAnyCaseAndSpelling)
{
    EXPECT_EQ(techniqueNamed(GetParam().given), GetParam().technique);
}

// Separators may change kind, double up or stand at the ends, but may not vanish: "X_WING" and
// "naked  pair" are found, "xwing" is not. The plus counts as part of the name, so "bug+1" is
// found and "bug1" is not.
INSTANTIATE_TEST_SUITE_P(Cases, TechniqueNamed,
    testing::Values(NameCase{"shortForm", "x-wing", Technique::XWing},
        NameCase{"englishName", "X-Wing", Technique::XWing},
        NameCase{"upperCaseWithUnderscore", "X_WING", Technique::XWing},
        NameCase{"blanksForHyphens", "naked  pair", Technique::NakedPair},
        NameCase{"smallWordsOfTheName", "hidden-single-in-a-box", Technique::HiddenSingleBox},
        NameCase{"plusKept", "bug+1", Technique::BugPlusOne},
        NameCase{"digitFirst", "2-string-kite", Technique::TwoStringKite},
        NameCase{"hyphensAround", "-unique-rectangle-type-1-", Technique::UniqueRectangleType1},
        NameCase{"plusDropped", "bug1", std::nullopt}, NameCase{"plural", "x-wings", std::nullopt},
        NameCase{"wordsRunTogether", "xwing", std::nullopt}, NameCase{"empty", "", std::nullopt},
        NameCase{"onlyHyphens", "--", std::nullopt}),
    [](const testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

} // namespace
