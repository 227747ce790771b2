#include "engines/showcase_fixture.h"

#include "core/model_check.h"
#include "core/text.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace veltrix::engines {
namespace {

using namespace core;

using ShowcaseModel = ShowcaseFixture;

TEST_F(ShowcaseModel, PassesTheModelCheck)
{
    EXPECT_TRUE(CheckModel(*project)) << JoinLines(project->errors, "\n");
}

TEST_F(ShowcaseModel, CarriesEveryReferentialActionOnSomeRelation)
{
    struct Event
    {
        const char *name;
        std::uint8_t TRelace::*field;
        std::set<std::uint8_t> actions;
    };
    const Event events[] = {{"parent update", &TRelace::RelRefParentUpdate, {kSetNull, kRestrict, kCascade}},
                            {"parent delete", &TRelace::RelRefParentDelete, {kSetNull, kRestrict, kCascade}},
                            {"child insert", &TRelace::RelRefChildInsert, {kRestrict}},
                            {"child update", &TRelace::RelRefChildUpdate, {kRestrict}}};
    for (const Event &event : events) {
        std::set<std::uint8_t> found;
        for (const TRelace *relation : project->relations)
            if (relation->RelType < kInformative && relation->*event.field != kActionNone)
                found.insert(relation->*event.field);
        EXPECT_EQ(found, event.actions) << event.name;
    }
}

TEST_F(ShowcaseModel, HoldsASelfRelationTwoRelationsOfOnePairAndAThreeLevelIdentifyingChain)
{
    std::map<std::pair<std::int32_t, std::int32_t>, int> pairs;
    bool self = false;
    for (const TRelace *relation : project->relations) {
        ++pairs[{relation->OidEntParent, relation->OidEntChild}];
        self =
            self || (relation->OidEntParent == relation->OidEntChild && relation->RelType == kNonIdentifying);
    }
    EXPECT_TRUE(self);
    EXPECT_TRUE(std::any_of(pairs.begin(), pairs.end(), [](const auto &pair) { return pair.second == 2; }));

    // Identifying relations below an entity, counted along the longest path.
    std::function<int(std::int32_t)> depthBelow = [&](std::int32_t entity) {
        int depth = 0;
        for (const TRelace *relation : project->relations)
            if (relation->OidEntParent == entity && relation->RelType == kIdentifying)
                depth = std::max(depth, 1 + depthBelow(relation->OidEntChild));
        return depth;
    };
    int deepest = 0;
    for (const TEntita *entity : project->entities)
        deepest = std::max(deepest, depthBelow(entity->OID));
    EXPECT_EQ(deepest, 3);
}

} // namespace
} // namespace veltrix::engines
