// Expands arbitrary bytes as templates over a small model. The input's lines form the template
// createdatabase up to a line "--", and the template inc after it; the first byte picks the
// switches and the domain reporting. Template errors and silent stops are expected; anything
// else (a crash, a leak, a hang) is a finding.
#include "core/reporting.h"
#include "generation/generator.h"
#include "support/model_fixture.h"
#include "support/sample_model.h"

#include <cstdint>
#include <string>

using namespace veltrix;

namespace {

class QuietReporter : public core::Reporter
{
public:
    void Message(core::MessageKind, const std::string &) override {}
    core::Answer Ask(core::MessageKind, const std::string &, core::Buttons) override
    {
        return core::Answer::No;
    }
};

core::StringList linesOf(const std::string &text)
{
    core::StringList lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

void setTemplate(core::TTyp_sady &set, const char *name, core::StringList lines)
{
    auto added = std::make_unique<core::TTemplate>();
    added->Name = name;
    added->Lines = std::move(lines);
    set.Templates.Add(std::move(added));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static test::ModelFixture fixture;
    static QuietReporter quiet;
    core::InstallReporter(&quiet);
    static std::unique_ptr<core::tprojekt> project = [] {
        fixture.typeSet().StringDelimiter = "'";
        auto made = fixture.NewProject();
        test::FillSampleModel(*made);
        return made;
    }();
    const std::uint8_t options = data[0];
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    const std::size_t split = text.find("\n--\n");
    core::TTyp_sady &set = fixture.typeSet();
    set.Templates.Clear();
    setTemplate(set, "createdatabase", linesOf(text.substr(0, split)));
    setTemplate(set, "inc",
                split == std::string::npos ? core::StringList{} : linesOf(text.substr(split + 4)));

    gen::Tgenerator generator(*project);
    for (std::size_t i = 0; i < gen::kSwitchCount; ++i)
        generator.Switches[i] = ((options >> (i % 8)) & 1) != 0;
    generator.DictAsDomain = (options & 0x80) != 0;
    try {
        generator.GenerateFrom("template(createdatabase)");
    } catch (const gen::ECalcError &) {
    } catch (const gen::EAbort &) {
    }
    return 0;
}
