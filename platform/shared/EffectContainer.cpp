/*
 * Parses the text of an effect file, made of @ directives and GLSL lines, into samplers and
 * techniques with their passes and stages. ContainerParser goes line by line: a directive changes
 * which technique, pass or stage is open, and other lines are added to the open stage. A pass or
 * technique is checked for completeness when the next one starts or the text ends. The first error
 * stops the parsing, and the caller's EffectSource is replaced only after a full success.
 */
#include "platform/shared/EffectContainer.h"

#include <sstream>

#include "platform/shared/RawFile.h"

namespace platform {
namespace {

// A view into the text being parsed, with its line number counted from 1.
struct Line {
    std::string_view text;
    int number = 0;
};

// Splits at runs of spaces and tabs, so blanks at either end or doubled between words give no
// empty words. The words are views and last only as long as the text behind them.
std::vector<std::string_view> splitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t')
            ++end;
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

std::string_view trimmed(std::string_view text)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Serves for one parse, since the open pass and stage are never reset for another. It keeps a view
// of the file name and a reference to the result, so both must outlive it.
class ContainerParser {
public:
    ContainerParser(std::string_view fileName, EffectSource& out) : fileName(fileName), effect(out) {}

    bool parse(std::string_view text)
    {
        int number = 0;
        std::size_t at = 0;
        while (at <= text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(at, end - at);
            // Takes off the carriage return of a Windows line ending, which would otherwise stick
            // to a directive's last word.
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            ++number;
            if (!takeLine({line, number}))
                return false;
            if (end == text.size())
                break;
            at = end + 1;
        }
        return finish(number);
    }

    std::string errors;

private:
    // Returns false in every case, so a caller can report and give up in one return statement. The
    // message reads like name(12): unknown directive @foo.
    bool fail(int line, std::string_view what)
    {
        std::ostringstream message;
        message << fileName << '(' << line << "): " << what << '\n';
        errors = message.str();
        return false;
    }

    bool takeLine(const Line& line)
    {
        std::string_view content = trimmed(line.text);
        // Tested before the open stage, so a line whose first non-blank character is @ is taken as
        // a directive even in the middle of GLSL.
        if (!content.empty() && content.front() == '@')
            return takeDirective(splitWords(content), line.number);
        if (stage) {
            if (stage->text.empty())
                stage->firstLine = line.number;
            stage->text.append(line.text);
            stage->text.push_back('\n');
            return true;
        }
        if (content.empty() || content.starts_with("//"))
            return true;
        return fail(line.number, "text outside a stage (start one with @vertex or @fragment)");
    }

    bool takeDirective(const std::vector<std::string_view>& words, int line)
    {
        // takeLine calls this only for content starting with @, so there is at least one word.
        std::string_view name = words.front();
        if (name == "@sampler")
            return takeSampler(words, line);
        if (name == "@technique")
            return takeTechnique(words, line);
        if (name == "@pass") {
            if (words.size() != 1)
                return fail(line, "@pass takes no arguments");
            if (effect.techniques.empty())
                return fail(line, "@pass before any @technique");
            // Checks the pass before this one; for the first pass of a technique none is open and
            // the check succeeds.
            if (!closePass(line))
                return false;
            effect.techniques.back().passes.emplace_back();
            passOpen = true;
            // Adding a pass can move the earlier ones in memory, so a pointer to one of their
            // stages must not be kept.
            stage = nullptr;
            return true;
        }
        if (name == "@opaquewhen") {
            if (words.size() < 2)
                return fail(line, "@opaquewhen needs the names of the parameters it depends on");
            if (!passOpen)
                return fail(line, "@opaquewhen outside a pass");
            PassSource& pass = effect.techniques.back().passes.back();
            // Names add up when the directive is repeated within a pass.
            for (std::size_t index = 1; index < words.size(); ++index)
                pass.opaqueWhen.emplace_back(words[index]);
            stage = nullptr;
            return true;
        }
        if (name == "@vertex" || name == "@fragment" || name == "@batchvertex" || name == "@batchfragment") {
            if (words.size() != 1)
                return fail(line, std::string(name) + " takes no arguments");
            if (!passOpen)
                return fail(line, std::string(name) + " outside a pass");
            PassSource& pass = effect.techniques.back().passes.back();
            StageSource& chosen = name == "@vertex"        ? pass.vertex
                                  : name == "@fragment"    ? pass.fragment
                                  : name == "@batchvertex" ? pass.batchVertex
                                                           : pass.batchFragment;
            // firstLine doubles as the mark that a stage was declared. It is set to line + 1,
            // which is never 0, so a stage with no lines under it still counts as present.
            if (chosen.firstLine != 0)
                return fail(line, "a second " + std::string(name) + " in one pass");
            chosen.firstLine = line + 1;
            stage = &chosen;
            return true;
        }
        return fail(line, "unknown directive " + std::string(name));
    }

    // Allowed anywhere in the file. It ends the open stage but leaves the pass open, so a
    // @fragment after it still belongs to the same pass.
    bool takeSampler(const std::vector<std::string_view>& words, int line)
    {
        if (words.size() != 4)
            return fail(line, "@sampler needs a name, a filter (point, linear) and a wrap (clamp, repeat)");
        SamplerState sampler;
        sampler.name = std::string(words[1]);
        if (words[2] == "point")
            sampler.filter = TextureFilter::Point;
        else if (words[2] == "linear")
            sampler.filter = TextureFilter::Linear;
        else
            return fail(line, "unknown filter " + std::string(words[2]));
        if (words[3] == "clamp")
            sampler.wrap = TextureWrap::Clamp;
        else if (words[3] == "repeat")
            sampler.wrap = TextureWrap::Repeat;
        else
            return fail(line, "unknown wrap " + std::string(words[3]));
        for (const SamplerState& known : effect.samplers)
            if (known.name == sampler.name)
                return fail(line, "a second @sampler for " + sampler.name);
        effect.samplers.push_back(sampler);
        stage = nullptr;
        return true;
    }

    bool takeTechnique(const std::vector<std::string_view>& words, int line)
    {
        if (words.size() != 2)
            return fail(line, "@technique needs one name");
        // An incomplete technique is found out here, so the error carries the line of the
        // directive that follows it.
        if (!closeTechnique(line))
            return false;
        for (const TechniqueSource& known : effect.techniques)
            if (known.name == words[1])
                return fail(line, "a second technique " + std::string(words[1]));
        effect.techniques.push_back({std::string(words[1]), {}});
        // The new technique has no passes yet, and the stage directives use passes.back() whenever
        // passOpen is set.
        passOpen = false;
        stage = nullptr;
        return true;
    }

    bool closePass(int line)
    {
        if (!passOpen)
            return true;
        const PassSource& pass = effect.techniques.back().passes.back();
        // Passes are counted from 0 in these messages: the second pass of a technique is reported
        // as pass 1.
        if (pass.vertex.firstLine == 0 || pass.fragment.firstLine == 0)
            return fail(line, "pass " + std::to_string(effect.techniques.back().passes.size() - 1) +
                                  " of " + effect.techniques.back().name + " needs a @vertex and a @fragment stage");
        // The two tests differ exactly when one batch stage is present without the other.
        if ((pass.batchVertex.firstLine == 0) != (pass.batchFragment.firstLine == 0))
            return fail(line, "pass " + std::to_string(effect.techniques.back().passes.size() - 1) + " of " +
                                  effect.techniques.back().name +
                                  " needs both a @batchvertex and a @batchfragment stage, or neither");
        return true;
    }

    // The open pass is checked first; a technique without passes has none open and reaches the
    // test below.
    bool closeTechnique(int line)
    {
        if (effect.techniques.empty())
            return true;
        if (!closePass(line))
            return false;
        if (effect.techniques.back().passes.empty())
            return fail(line, "technique " + effect.techniques.back().name + " has no @pass");
        return true;
    }

    // No directive follows the last technique to trigger its check, so it is done here and
    // reported at the last line.
    bool finish(int lastLine)
    {
        if (effect.techniques.empty())
            return fail(lastLine, "no @technique");
        return closeTechnique(lastLine);
    }

    std::string_view fileName;
    EffectSource& effect;
    bool passOpen = false;        // the last technique's last pass takes stages
    StageSource* stage = nullptr; // the stage taking GLSL lines; null outside a stage
};

} // namespace

// On failure out keeps its old content and errors gets the message; on success errors is left as
// it was.
bool parseEffectContainer(std::string_view text, std::string_view fileName, EffectSource& out, std::string& errors)
{
    EffectSource parsed;
    ContainerParser parser(fileName, parsed);
    if (!parser.parse(text)) {
        errors = parser.errors;
        return false;
    }
    out = std::move(parsed);
    return true;
}

// A name without a @sampler line is no error: it gets a default SamplerState under that name.
SamplerState samplerFor(const EffectSource& effect, std::string_view name)
{
    for (const SamplerState& sampler : effect.samplers)
        if (sampler.name == name)
            return sampler;
    SamplerState standard;
    standard.name = std::string(name);
    return standard;
}

// errors is set only for Malformed. For Unreadable it stays as it was, so the caller has to go by
// the status.
EffectFileStatus loadEffectContainer(const std::string& path, EffectSource& out, std::string& errors)
{
    std::string text;
    std::string reason; // the renderer shows its own box for a file that does not open
    if (!readRawFile(path, text, reason))
        return EffectFileStatus::Unreadable;
    return parseEffectContainer(text, path, out, errors) ? EffectFileStatus::Parsed : EffectFileStatus::Malformed;
}

} // namespace platform
