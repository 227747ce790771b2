// The statement texts of the InterBase engine: exceptions, unique and check constraints,
// triggers, generators, procedures and views, each ended by a line holding "^".
#include "reverse/revinterb.h"
#include "reverse/revinterb_lookups.h"

#include "core/text.h"
#include "reverse/interbase_types.h"

#include <unordered_set>

namespace veltrix::reverse {

using namespace core;

namespace {

// A string literal valid in both dialects (dialect 3 reads double quotes as a name).
std::string literal(std::string_view text)
{
    // Each quote inside the text is doubled, so it's becomes 'it''s' and the literal does not end
    // early.
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

// The events of a trigger type: 1 to 6 one event, Firebird's combined types up to three.
std::string eventText(std::int64_t type)
{
    // 114 is the largest combined type: 114 + 1 is 1110011 in binary, which reads as After with
    // Insert, Update and Delete. Types outside 1 to 114 give no text.
    if (type < 1 || type > 114)
        return {};
    static const char *const kEvents[] = {"", "Insert", "Update", "Delete"};
    // The lowest bit of type + 1 tells the time: type 1 gives 2, an even number, so Before; type 2
    // gives 3, so After.
    std::string text = ((type + 1) & 1) ? "After " : "Before ";
    bool first = true;
    for (int slot = 1; slot <= 3; ++slot) {
        // Above the time bit each slot takes two bits, read at shifts 1, 3 and 5. Type 17 gives
        // 18, binary 10010: slot 1 holds 1, slot 2 holds 2 and slot 3 is empty, so the result is
        // "Before Insert Or Update".
        const auto event = ((type + 1) >> (slot * 2 - 1)) & 3;
        if (event == 0)
            continue;
        text += std::string(first ? "" : " Or ") + kEvents[event];
        first = false;
    }
    return first ? std::string() : text;
}

} // namespace

void tRevInterb::buildExceptions()
{
    for (const tException &exception : Exceptions) {
        const std::string text =
            "Create Exception " + exception.ExceptionName + " " + literal(exception.Message) + "\n^";
        // With perEntity the triggers sit in their entities, and the exceptions they may raise go
        // to the before-script. Otherwise both go to the after-script, where exceptions come first
        // because Run calls this step before buildTriggers.
        AppendText(Options.perEntity ? m_project->beforeScript : m_project->afterScript, text);
    }
}

void tRevInterb::buildConstraints(TRevModel &model, const Lookups &look)
{
    for (const tRelation_Constraint &constraint : Relation_Constraints) {
        const std::string type = NameKey(constraint.ConstraintType);
        if (type == "UNIQUE") {
            // Without tables, Chosen could find none for the remaining rows either, so the whole
            // step ends here.
            if (Relations.Count() == 0) {
                Progress("Error");
                return;
            }
            const tRelations *table = look.Chosen(constraint.RelationName);
            if (!table)
                continue;
            for (const tIndice &indice : Indices) {
                // The index name is compared exactly, the table name through SameName.
                if (indice.IndexName != constraint.IndexName ||
                    !SameName(indice.RelationName, constraint.RelationName))
                    continue;
                const auto &segments = look.SegmentsOf(indice.IndexName);
                // One column needs no statement, only the flag on its attribute.
                if (segments.size() == 1) {
                    if (TAtribut *attribute = model.FindAttribute(*table->Entity, segments[0]->FieldName))
                        attribute->AtrUnique = true;
                    continue;
                }
                std::vector<std::string> columns;
                for (const tIndex_Segment *segment : segments)
                    if (const TAtribut *attribute = model.FindAttribute(*table->Entity, segment->FieldName))
                        columns.push_back(attribute->AtrColName);
                // Written only when at least two columns were found, for example "Alter table T
                // add Constraint U Unique (A,B)". The names come from the attributes, not from the
                // catalog rows.
                if (columns.size() > 1)
                    place(table->Entity, "Alter table " + table->Entity->EntTableName + " add Constraint " +
                                             constraint.ConstraintName + " Unique (" +
                                             JoinLines(columns, ",") + ")\n^");
            }
        } else if (type == "CHECK") {
            const tRelations *table = look.Chosen(constraint.RelationName);
            if (!table)
                continue;
            for (const tCheck_Constraint &check : Check_Constraints) {
                if (check.ConstraintName != constraint.ConstraintName)
                    continue;
                const auto trigger = look.trigger.find(check.TriggerName);
                // No CHECK keyword is added, so the trigger source has to bring its own.
                if (trigger != look.trigger.end())
                    place(table->Entity, "Alter table " + constraint.RelationName + " add Constraint " +
                                             check.ConstraintName + " " + trigger->second->TriggerSource +
                                             "\n^");
                // The catalog can list several triggers for one check, such as one for insert and
                // one for update. Stopping at the first row keeps the constraint from being
                // declared twice.
                break;
            }
        }
    }
}

void tRevInterb::buildTriggers(const Lookups &look)
{
    // Triggers that carry out a known check constraint are left out, since buildConstraints
    // declares them as constraints and writing both would duplicate the check.
    std::unordered_set<std::string> checkTriggers;
    for (const tCheck_Constraint &check : Check_Constraints)
        if (look.constraint.count(check.ConstraintName))
            checkTriggers.insert(check.TriggerName);
    for (const tTrigger &trigger : Triggers) {
        if (checkTriggers.count(trigger.TriggerName))
            continue;
        const tRelations *table = look.Chosen(trigger.RelationName);
        if (!table)
            continue;
        const std::string events = eventText(trigger.TriggerType);
        // Position is written only when it is not 0, which is the server's default.
        const std::string text =
            "Create Trigger " + trigger.TriggerName + " \nfor " + trigger.RelationName + "\n" +
            (events.empty() ? "" : events + "\n") + " " +
            (trigger.TriggerSequence != 0 ? "Position " + std::to_string(trigger.TriggerSequence) + "\n"
                                          : "") +
            " " + trigger.TriggerSource;
        // Does not go through place because the endings differ: two line breaks follow the
        // terminator in an entity, one in the after-script.
        if (Options.perEntity)
            AppendText(table->Entity->UserTriggers, text + "\n^\n\n");
        else
            AppendText(m_project->afterScript, text + "\n^\n");
    }
}

// Only the name is written. Neither GeneratorId nor a current value goes into the script.
void tRevInterb::buildGenerators()
{
    for (const tGenerator &generator : Generators)
        AppendText(Options.perEntity ? m_project->afterScript : m_project->beforeScript,
                   "Create Generator " + generator.GeneratorName + " \n^");
}

void tRevInterb::buildProcedures(const Lookups &look)
{
    for (const tProcedure &procedure : Procedures) {
        std::string inputs, outputs;
        int number = 0;
        // One pass splits the parameters into inputs and outputs in the order of the rows.
        // ParameterNumber is not read, so the loader has to deliver them in order.
        for (const tProcedure_Parameter &parameter : Procedure_Parameters) {
            if (parameter.ProcedureName != procedure.ProcedureName)
                continue;
            const auto domain = look.domain.find(parameter.FieldSource);
            if (domain == look.domain.end())
                continue;
            const std::string line = " " + parameter.ParameterName + " " +
                                     InterbaseType(*domain->second, m_project->typeSetId).text + "\n";
            std::string &list = parameter.ParameterType == 0 ? inputs : outputs;
            // The comma goes in front of every entry but the first of its list, so two inputs read
            // " A INTEGER", a line break, then ", B INTEGER".
            list += (list.empty() ? "" : ",") + line;
            Progress((parameter.ParameterType == 0 ? "i " : "o ") + std::to_string(++number));
        }
        std::string head = "Create procedure " + procedure.ProcedureName + " ";
        // An empty list leaves out its brackets, and for outputs the word Returns too.
        if (!inputs.empty())
            head += " ( " + inputs + " ) ";
        if (!outputs.empty())
            head += " Returns ( " + outputs + " ) ";
        AppendText(m_project->afterScript, head + " AS\n" + procedure.ProcedureSource + "\n^");
    }
}

void tRevInterb::buildViews(const Lookups &look)
{
    // Views are written in list order, so one that selects from another has to come after it in
    // Views. Chosen is not tested here, and the text goes to the after-script whatever perEntity
    // says.
    for (const tView &view : Views) {
        std::vector<std::string> names;
        const auto columns = look.fieldsOfRelation.find(NameKey(view.RelationName));
        if (columns != look.fieldsOfRelation.end())
            for (const tRelation_Fields *column : columns->second)
                names.push_back(column->FieldName);
        AppendText(m_project->afterScript, "Create view " + view.RelationName + " (" +
                                               JoinLines(names, ", ") + " ) as \n" + view.ViewSource + "\n^");
    }
}

} // namespace veltrix::reverse
