/*
 * Parses effect container text, a line-based format in which directives starting with @ divide
 * shader source into techniques, passes and stages. The tests check the resulting structure, the
 * line number kept with each stage and the exact start of each error message.
 * parseEffectContainer() works on text in memory, while loadEffectContainer() reads a file and
 * returns a status that tells a missing file from a parsed one. The shipped effects are loaded by
 * relative path, so the tests must run from the folder that holds Resources.
 */
#include "platform/shared/EffectContainer.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(EffectContainerTest, ReadsSamplersTechniquesPassesAndStageLines)
{
    // The numbers at the right are the container's own lines, counted from 1, and the firstLine
    // checks below refer to them. Adding or removing a line here shifts those expected values.
    const char* text = "// two techniques\n"           // 1
                       "@sampler texture0 point repeat\n" // 2
                       "@technique Technique0\n"        // 3
                       "@pass\n"                        // 4
                       "@vertex\n"                      // 5
                       "#version 330 core\n"            // 6
                       "void main() {}\n"               // 7
                       "@fragment\n"                    // 8
                       "#version 330 core\n"            // 9
                       "@pass\n"                        // 10
                       "  @fragment\r\n"                // 11
                       "frag 1\n"                       // 12
                       "@vertex\n"                      // 13
                       "vert 1\n"                       // 14
                       "\n"                             // 15
                       "@technique Outline\n"           // 16
                       "@pass\n"                        // 17
                       "@vertex\n"                      // 18
                       "v\n"                            // 19
                       "@fragment\n"                    // 20
                       "f";                             // 21, no newline at the end
    EffectSource effect;
    std::string errors;
    ASSERT_TRUE(parseEffectContainer(text, "two.fx", effect, errors)) << errors;

    ASSERT_EQ(effect.samplers.size(), 1u);
    EXPECT_EQ(effect.samplers[0].filter, TextureFilter::Point);
    EXPECT_EQ(effect.samplers[0].wrap, TextureWrap::Repeat);
    EXPECT_EQ(samplerFor(effect, "texture0").filter, TextureFilter::Point);
    // A name without a @sampler line is no error: it gets linear filtering and clamped edges.
    EXPECT_EQ(samplerFor(effect, "other").filter, TextureFilter::Linear);
    EXPECT_EQ(samplerFor(effect, "other").wrap, TextureWrap::Clamp);

    // The sizes are asserted before indexing, as a fatal failure stops the test before it reads
    // past the end.
    ASSERT_EQ(effect.techniques.size(), 2u);
    EXPECT_EQ(effect.techniques[0].name, "Technique0");
    ASSERT_EQ(effect.techniques[0].passes.size(), 2u);
    const PassSource& first = effect.techniques[0].passes[0];
    EXPECT_EQ(first.vertex.text, "#version 330 core\nvoid main() {}\n");
    EXPECT_EQ(first.vertex.firstLine, 6);
    EXPECT_EQ(first.fragment.text, "#version 330 core\n");
    EXPECT_EQ(first.fragment.firstLine, 9);
    // This pass puts its fragment stage first, and its directive is indented and ends in a
    // carriage return; none of that may matter.
    const PassSource& second = effect.techniques[0].passes[1];
    EXPECT_EQ(second.fragment.text, "frag 1\n");
    EXPECT_EQ(second.fragment.firstLine, 12);
    EXPECT_EQ(second.vertex.text, "vert 1\n\n");
    EXPECT_EQ(second.vertex.firstLine, 14);
    EXPECT_EQ(effect.techniques[1].name, "Outline");
    // The last line has no newline in the container but gains one in the stage text.
    EXPECT_EQ(effect.techniques[1].passes[0].fragment.text, "f\n");
}

// A pass may carry its batched stages and the parameters its opacity depends on; the shipped sprite and tile
// effects do.
TEST(EffectContainerTest, ReadsBatchedStagesAndOpacityNames)
{
    const char* text = "@technique T\n"
                       "@pass\n"
                       "@opaquewhen texture0 color\n"
                       "@vertex\n"
                       "v\n"
                       "@fragment\n"
                       "f\n"
                       "@batchvertex\n"
                       "bv\n"
                       "@batchfragment\n"
                       "bf";
    EffectSource effect;
    std::string errors;
    ASSERT_TRUE(parseEffectContainer(text, "batched.fx", effect, errors)) << errors;
    const PassSource& pass = effect.techniques[0].passes[0];
    // The batched stages come in addition to the ordinary ones and leave them unchanged, as the
    // fragment check below shows.
    EXPECT_TRUE(pass.batched());
    EXPECT_EQ(pass.batchVertex.text, "bv\n");
    EXPECT_EQ(pass.batchVertex.firstLine, 9);
    EXPECT_EQ(pass.batchFragment.text, "bf\n");
    EXPECT_EQ(pass.fragment.text, "f\n");
    // The names are kept in the order written.
    EXPECT_EQ(pass.opaqueWhen, (std::vector<std::string>{"texture0", "color"}));

    for (const char* path : {"Resources/default.fx", "Resources/tile.fx"}) {
        EffectSource shipped;
        ASSERT_EQ(loadEffectContainer(path, shipped, errors), EffectFileStatus::Parsed) << errors;
        EXPECT_TRUE(shipped.techniques[0].passes[0].batched()) << path;
    }
}

TEST(EffectContainerTest, FaultsNameTheFileAndLine)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"", "bad.fx(1): no @technique"},
        {"float x;\n", "bad.fx(1): text outside a stage"},
        {"@pass\n", "bad.fx(1): @pass before any @technique"},
        {"@technique T\n@vertex\n", "bad.fx(2): @vertex outside a pass"},
        {"@technique T\n@pass\n@vertex\nv\n", "bad.fx(5): pass 0 of T needs a @vertex and a @fragment stage"},
        {"@technique T\n@pass\n@vertex\n@fragment\n@vertex\n", "bad.fx(5): a second @vertex in one pass"},
        {"@technique T\n@technique U\n", "bad.fx(2): technique T has no @pass"},
        {"@technique T\n@pass\n@vertex\n@fragment\n@technique T\n", "bad.fx(5): a second technique T"},
        {"@sampler texture0 blurry clamp\n", "bad.fx(1): unknown filter blurry"},
        {"@sampler texture0 linear mirror\n", "bad.fx(1): unknown wrap mirror"},
        {"@sampler texture0 linear\n", "bad.fx(1): @sampler needs"},
        {"@shader\n", "bad.fx(1): unknown directive @shader"},
        {"@technique\n", "bad.fx(1): @technique needs one name"},
        {"@technique T\n@pass\n@vertex\n@fragment\n@batchvertex\n", "bad.fx(6): pass 0 of T needs both a @batchvertex"},
        {"@technique T\n@opaquewhen color\n", "bad.fx(2): @opaquewhen outside a pass"},
        {"@technique T\n@pass\n@opaquewhen\n", "bad.fx(3): @opaquewhen needs the names"},
    };
    for (const Case& fault : cases) {
        // Fresh objects for each case keep one message from running into the next.
        EffectSource effect;
        std::string errors;
        EXPECT_FALSE(parseEffectContainer(fault.text, "bad.fx", effect, errors)) << fault.text;
        // Only the start is compared, because several expected texts, such as "@sampler needs",
        // leave out the rest of the message.
        EXPECT_TRUE(errors.starts_with(fault.expected)) << fault.text << " gave " << errors;
    }
}

TEST(EffectContainerTest, ShippedEffectsHaveOnePassOfTechnique0)
{
    for (const char* path : {"Resources/default.fx", "Resources/tile.fx", "Resources/debug.fx"}) {
        EffectSource effect;
        std::string errors;
        // The size checks that follow also make sure that indexing the first technique is valid.
        ASSERT_EQ(loadEffectContainer(path, effect, errors), EffectFileStatus::Parsed) << path << errors;
        ASSERT_EQ(effect.techniques.size(), 1u) << path;
        EXPECT_EQ(effect.techniques[0].name, "Technique0") << path;
        EXPECT_EQ(effect.techniques[0].passes.size(), 1u) << path;
    }
}

TEST(EffectContainerTest, MissingFileIsUnreadableWithoutErrors)
{
    EffectSource effect;
    std::string errors;
    // The status alone reports the missing file. A caller that looked only at the error text would
    // take this for success.
    EXPECT_EQ(loadEffectContainer("Resources/no-such-effect.fx", effect, errors), EffectFileStatus::Unreadable);
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace platform
