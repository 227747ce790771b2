/*
 * Expands template text into script text by recursion. Conditions in braces, substitutions between
 * percent signs and calls after '@' are cut out of a line and evaluated by m_sablona, whose
 * callbacks lead back into this class for directives, variables and string values. GenerateFrom,
 * ExpandTemplate and ExpandLine each hold a Nesting while they run, which bounds that recursion.
 * Line breaks inside expanded text are single carriage returns.
 */
#include "generation/generator.h"

#include "core/reporting.h"
#include "core/text.h"
#include "generation/generator_lookups.h"

namespace veltrix::gen {

// Counts how deep expansions nest; the outermost one brings the model lookups up to date.
class Tgenerator::Nesting
{
public:
    explicit Nesting(Tgenerator &generator) : m_generator(generator)
    {
        if (m_generator.m_nesting == 0)
            m_generator.refreshLookups();
        // Checked before the increment: when a constructor throws, its destructor does not run, so
        // the count would otherwise stay one too high.
        if (m_generator.m_nesting >= kMaxTemplateNesting) {
            const std::string where = m_generator.m_templates.empty()
                                          ? std::string("a model text")
                                          : "template '" + m_generator.m_templates.back() + "'";
            throw ENestingError("Templates nest deeper than " + std::to_string(kMaxTemplateNesting) +
                                " levels in " + where + "; does it include itself?");
        }
        ++m_generator.m_nesting;
    }
    ~Nesting() { --m_generator.m_nesting; }
    Nesting(const Nesting &) = delete;
    Nesting &operator=(const Nesting &) = delete;

private:
    Tgenerator &m_generator;
};

namespace {

// Runs while the members are being initialised, so a generator cannot be built for a model without
// a type set or with an empty delimiter.
char stringTermOf(const core::tprojekt &project)
{
    if (!project.typeSet)
        throw ECalcError("The model has no type set to generate for.");
    if (project.typeSet->StringDelimiter.empty())
        throw ECalcError("The string delimiter of type set '" + project.typeSet->Name + "' is empty.");
    return project.typeSet->StringDelimiter.front();
}

bool isNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Every line break of value is followed by indent spaces.
std::string indented(const std::string &value, std::size_t indent)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        out += c;
        // With indent 4, "a\rb" becomes "a\r    b"; a break at the very end is followed by spaces
        // too.
        if (c == '\r')
            out.append(indent, ' ');
    }
    return out;
}

} // namespace

// m_sablona is built from StringTerm, so StringTerm has to be declared before it in the class. The
// callbacks below capture this, which ties them to the generator's address.
Tgenerator::Tgenerator(core::tprojekt &project)
    : StringTerm(stringTermOf(project)), m_project(project), m_sablona(StringTerm),
      m_lookups(std::make_unique<Lookups>())
{
    m_sablona.OnMacro = [this](const std::string &name, const std::vector<std::string> &args,
                               std::string &res) { runDirective(name, args, res); };
    m_sablona.OnVariable = [this](const std::string &name, TZasobnik &stack, bool &accept) {
        resolveVariable(name, stack, accept);
    };
    // String values are expanded like a template line, so they may hold substitutions and calls of
    // their own. One that starts with a condition becomes empty.
    m_sablona.OnString = [this](std::string &value) { value = ExpandLine(value); };
    m_sablona.OnMessage = [this](TCalc &sender, const std::string &text) {
        if (OnProgress)
            OnProgress(sender, text);
    };
}

// Defined here because destroying m_lookups needs the complete type Lookups.
Tgenerator::~Tgenerator() = default;

const core::IdentifierQuoting &Tgenerator::quoting()
{
    // Built on first use and again when the model points to another type set. The comparison is by
    // address, so a change to the variables of the same set does not rebuild it.
    if (!m_quoting || m_quotingOf != m_project.typeSet) {
        m_quoting = std::make_unique<core::IdentifierQuoting>(m_project.typeSet->Variables);
        m_quotingOf = m_project.typeSet;
    }
    return *m_quoting;
}

std::string Tgenerator::GenerateFrom(const std::string &expression)
{
    Nesting nesting(*this);
    return m_sablona.EvaluateText(expression);
}

std::string Tgenerator::ExpandTemplate(const core::StringList &lines)
{
    Nesting nesting(*this);
    std::string result;
    // Lives across the lines: a condition line sets it for the lines that follow, up to the next
    // condition line.
    bool skip = false;
    std::string line;
    for (const std::string &templateLine : lines) {
        line.clear();
        if (expandLine(templateLine, skip, line) == LineKind::Output) {
            // Each output line ends in a carriage return, the last one included, while condition
            // lines and skipped lines leave no trace.
            result += line;
            result += '\r';
        }
    }
    return result;
}

std::string Tgenerator::ExpandLine(const std::string &line)
{
    Nesting nesting(*this);
    // A single line has no earlier condition, so it is not skipped; if it is itself a condition
    // line, the result is empty.
    bool skip = false;
    std::string out;
    expandLine(line, skip, out);
    return out;
}

Tgenerator::LineKind Tgenerator::expandLine(const std::string &line, bool &skip, std::string &out)
{
    // Conditions are looked at before skip, since otherwise a false one would also hide the
    // condition that ends its block. Text after the closing brace is ignored.
    if (!line.empty() && line.front() == '{') {
        const std::size_t close = line.find('}', 1);
        if (close == std::string::npos)
            throw EAbort();
        skip = !m_sablona.EvaluateCondition(line.substr(1, close - 1));
        return LineKind::Condition;
    }
    if (skip)
        return LineKind::Skipped;
    expandRunningText(line, out);
    return LineKind::Output;
}

void Tgenerator::expandRunningText(const std::string &line, std::string &out)
{
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '%') {
            const std::size_t close = line.find('%', i + 1);
            const std::string text =
                line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            // Evaluated before the missing '%' is reported, so an error in the expression itself
            // comes first.
            out += m_sablona.EvaluateText(text);
            if (close == std::string::npos)
                throw ECalcError("The substitution '" + text + "' has no closing '%'.");
            i = close + 1;
        } else if (c == '@') {
            std::size_t end = i + 1;
            while (end < line.size() && isNameCharacter(line[end]))
                ++end;
            // At least one name character and a '(' directly after the name are required; any
            // other '@' in running text ends the run through EAbort.
            if (end == i + 1 || end >= line.size() || line[end] != '(')
                throw EAbort();
            int depth = 0;
            bool inString = false;
            for (; end < line.size(); ++end) {
                if (line[end] == '\'')
                    inString = !inString;
                else if (!inString && line[end] == '(')
                    ++depth;
                else if (!inString && line[end] == ')' && --depth == 0)
                    break;
            }
            if (end >= line.size())
                throw ECalcError("The call '" + line.substr(i) + "' has no closing parenthesis.");
            if (i > 255)
                throw ECalcError("A call is indented by more than 255 characters: '" +
                                 line.substr(i, end - i + 1) + "'.");
            // For "  @F(2)" i is 2 and end is 6, so substr(3, 4) gives "F(2)", and the following
            // lines of its result are indented by 2. The indent is the position in the template
            // line, not in the output.
            out += indented(m_sablona.EvaluateText(line.substr(i + 1, end - i)), i);
            i = end + 1;
        } else if (c == '{') {
            // A condition after the start of a line is evaluated for its errors only; it has no
            // effect on the output. Without a closing brace the brace is ordinary text.
            const std::size_t close = line.find('}', i + 1);
            if (close == std::string::npos) {
                out += c;
                ++i;
                continue;
            }
            m_sablona.EvaluateCondition(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            out += c;
            ++i;
        }
    }
}

void Tgenerator::runDirective(const std::string &name, const std::vector<std::string> &args, std::string &res)
{
    if (StopRequested) {
        // Cleared before the question, so that after any answer but Yes generation goes on and a
        // later request asks again.
        StopRequested = false;
        if (core::reporter().Ask(core::MessageKind::Warning, "Stop generating the script?",
                                 core::Buttons::YesNo) == core::Answer::Yes)
            throw EAbort();
    }
    refreshModelWide();
    // The name is upper-cased here, so directive gets one spelling however the template writes it.
    res = directive(core::UpperCase(name), args);
}

} // namespace veltrix::gen
