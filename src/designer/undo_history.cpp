/*
 * Keeps undo and redo as differences between serialised states of a project. Commit and Amend
 * serialise the project and compare it with m_current; a step holds what turns one state into its
 * neighbour, so only the last step of either deque fits m_current. Undo and Redo share Move, which
 * applies that step, stores its reverse on the other deque and then updates the project, either
 * object by object or as a newly read one. Changes to the project must reach Commit or Amend
 * before the next Undo or Redo, or records and objects drift apart.
 */
#include "designer/undo_history.h"

#include "core/model_file.h"
#include "core/model_sections.h"
#include "core/stream.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace veltrix::designer {

namespace {

std::unique_ptr<core::TBase> ReadRecord(const core::TListcleared &list, std::string_view record)
{
    core::StreamReader stream(record);
    // Capture puts the section tag in front of each record; the list already determines the type,
    // so the tag is read past.
    stream.Tag();
    auto item = list.CreateItem();
    for (std::uint16_t tag = stream.Tag(); tag != core::kTagEnd; tag = stream.Tag())
        item->LoadField(stream, tag);
    return item;
}

// Frees `count` members from `first` on and puts `objects` in their place.
void ReplaceRange(core::TListcleared &list, int first, int count,
                  std::vector<std::unique_ptr<core::TBase>> objects)
{
    // The later members move down after each deletion, so the same index is deleted again.
    for (int i = 0; i < count; ++i)
        list.Delete(first);
    const int appendedAt = list.Count();
    for (auto &object : objects)
        list.Append(std::move(object));
    // The project's lists own all their members, so members may change places.
    std::vector<core::TBase *> tail(list.begin() + first, list.end());
    // Moves the appended objects to the front of the tail. Replacing B in A B C D by X Y gives A C
    // D X Y first; the tail C D X Y is rotated by two to X Y C D, and the list becomes A X Y C D.
    std::rotate(tail.begin(), tail.begin() + (appendedAt - first), tail.end());
    for (std::size_t i = 0; i < tail.size(); ++i)
        list.Put(first + static_cast<int>(i), tail[i]);
}

} // namespace

// The file name and lock flag are taken from the given project rather than from the bytes.
std::unique_ptr<core::tprojekt> UndoHistory::Restore(const std::string &bytes, const core::tprojekt &like)
{
    auto restored = std::make_unique<core::tprojekt>();
    core::StreamReader stream(bytes);
    core::ReadModel(*restored, stream);
    restored->fileName = like.fileName;
    restored->fileLockFlag = like.fileLockFlag;
    return restored;
}

// The lists stand in the order of ModelSections, so an index into them also names the section.
// Move relies on this when it finds a step's list in the project.
UndoHistory::State UndoHistory::Capture(core::tprojekt &project)
{
    State state;
    core::StreamWriter head;
    core::WriteModelHead(project, head);
    state.head = head.take();
    core::StreamWriter records;
    // All sections write into one buffer, and the ends mark where each record stops. With a start
    // of 100 and ends 130 and 170, the records cut out are 30 and 40 bytes long.
    std::vector<std::size_t> ends;
    for (const auto &[tag, list] : core::ModelSections(project)) {
        std::size_t start = records.bytes().size();
        ends.clear();
        for (const core::TBase *member : *list) {
            records.Tag(tag);
            member->SaveRecordBody(records);
            ends.push_back(records.bytes().size());
        }
        std::vector<std::string> &kept = state.lists.emplace_back();
        kept.reserve(ends.size());
        for (const std::size_t end : ends) {
            kept.emplace_back(records.bytes(), start, end - start);
            start = end;
        }
    }
    return state;
}

// Puts the pieces back into one stream with the closing tag, in the form Restore hands to
// ReadModel.
std::string UndoHistory::Join(const State &state)
{
    core::StreamWriter stream;
    stream.Bytes(state.head);
    for (const std::vector<std::string> &records : state.lists)
        for (const std::string &record : records)
            stream.Bytes(record);
    stream.Tag(core::kTagEndOfFile);
    return stream.take();
}

UndoHistory::Step UndoHistory::Difference(const State &current, const State &other, const std::string &name)
{
    return Difference(
        current, other.head,
        [&](std::size_t list) -> const std::vector<std::string> & { return other.lists[list]; }, name);
}

// Builds the step that leads from current to the other state. Per list it keeps the equal records
// at both ends as counts and stores only the other state's middle: A B C against A X C gives
// prefix 1, suffix 1 and middle X.
UndoHistory::Step
UndoHistory::Difference(const State &current, const std::string &otherHead,
                        const std::function<const std::vector<std::string> &(std::size_t)> &otherList,
                        const std::string &name)
{
    Step step{name, std::nullopt, {}};
    if (current.head != otherHead)
        step.head = otherHead;
    for (std::size_t list = 0; list < current.lists.size(); ++list) {
        const std::vector<std::string> &now = current.lists[list], &then = otherList(list);
        const std::size_t shorter = std::min(now.size(), then.size());
        const std::size_t prefix = static_cast<std::size_t>(
            std::mismatch(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(shorter), then.begin())
                .first -
            now.begin());
        std::size_t suffix = 0;
        // The limit keeps the suffix from overlapping the prefix. For A A against A, the prefix is
        // 1 and the suffix stays 0, so the step removes the second record.
        while (suffix < shorter - prefix && now[now.size() - 1 - suffix] == then[then.size() - 1 - suffix])
            ++suffix;
        if (prefix == now.size() && prefix == then.size())
            continue;
        step.lists.push_back({list, prefix, suffix,
                              std::vector<std::string>(then.begin() + static_cast<std::ptrdiff_t>(prefix),
                                                       then.end() - static_cast<std::ptrdiff_t>(suffix))});
    }
    return step;
}

// Prefix and suffix hold in both directions, so the reverse step needs only the records taken out.
// Applying prefix 1, suffix 1, middle X to A B C leaves A X C and answers a step with middle B.
UndoHistory::Step UndoHistory::Apply(State &current, Step step)
{
    Step back{step.name, std::nullopt, {}};
    if (step.head) {
        back.head = std::move(current.head);
        current.head = std::move(*step.head);
    }
    for (ListChange &change : step.lists) {
        std::vector<std::string> &records = current.lists[change.list];
        const auto first = records.begin() + static_cast<std::ptrdiff_t>(change.prefix);
        const auto last = records.end() - static_cast<std::ptrdiff_t>(change.suffix);
        back.lists.push_back(
            {change.list, change.prefix, change.suffix,
             std::vector<std::string>(std::make_move_iterator(first), std::make_move_iterator(last))});
        // The old records have been moved into the reverse step by now, so only emptied strings
        // are erased.
        const auto at = records.erase(first, last);
        records.insert(at, std::make_move_iterator(change.middle.begin()),
                       std::make_move_iterator(change.middle.end()));
    }
    return back;
}

void UndoHistory::Reset(core::tprojekt &project)
{
    m_undo.clear();
    m_redo.clear();
    m_current = Capture(project);
    m_position = 0;
    m_savedPosition = 0;
}

void UndoHistory::Commit(core::tprojekt &project, const std::string &name)
{
    State now = Capture(project);
    // The step runs backwards, from the new state to the old, so it must be built before m_current
    // is overwritten.
    m_undo.push_back(Difference(now, m_current, name));
    m_current = std::move(now);
    m_redo.clear();
    // The saved state lay among the redo steps just dropped. Saved at 5 and undone to 3, a new
    // change makes 5 unreachable; without the -1, two more commits would wrongly match it.
    if (m_savedPosition > m_position)
        m_savedPosition = -1;
    ++m_position;
    Trim();
}

// Neither the position nor the number of steps changes. The neighbour states stay as they were;
// only the two steps leading to them are rewritten to start from the new state.
void UndoHistory::Amend(core::tprojekt &project)
{
    State now = Capture(project);
    // The steps next to the current state are kept relative to it.
    for (std::deque<Step> *steps : {&m_undo, &m_redo}) {
        if (steps->empty())
            continue;
        // The neighbour state: only the lists the step changes are made; the rest are the current.
        const Step &step = steps->back();
        std::vector<const std::vector<std::string> *> other;
        for (const std::vector<std::string> &records : m_current.lists)
            other.push_back(&records);
        std::vector<std::vector<std::string>> made;
        // The pointers in other lead into this vector, so it must not reallocate while it is
        // filled.
        made.reserve(step.lists.size());
        for (const ListChange &change : step.lists) {
            const std::vector<std::string> &records = m_current.lists[change.list];
            std::vector<std::string> &list = made.emplace_back(
                records.begin(), records.begin() + static_cast<std::ptrdiff_t>(change.prefix));
            list.insert(list.end(), change.middle.begin(), change.middle.end());
            list.insert(list.end(), records.end() - static_cast<std::ptrdiff_t>(change.suffix),
                        records.end());
            other[change.list] = &list;
        }
        steps->back() = Difference(
            now, step.head ? *step.head : m_current.head,
            [&](std::size_t list) -> const std::vector<std::string> & { return *other[list]; }, step.name);
    }
    // Replaced last, because both neighbours are worked out from the old state.
    m_current = std::move(now);
}

UndoHistory::Outcome UndoHistory::Move(std::deque<Step> &from, std::deque<Step> &to, core::tprojekt &project)
{
    if (from.empty())
        return {};
    // From here m_current is the target state, while the project still holds the old objects. The
    // middle of back therefore counts the objects to remove, and m_current has the records to read
    // in their place.
    Step back = Apply(m_current, std::move(from.back()));
    from.pop_back();
    Outcome outcome{true, nullptr};

    // The objects of the changed ranges are read back into the project's lists, unless the
    // project's own settings changed or the lists no longer match the records (then the whole
    // model is read anew).
    const auto sections = core::ModelSections(project);
    bool inPlace = !back.head;
    for (const ListChange &change : back.lists)
        inPlace = inPlace && static_cast<std::size_t>(sections[change.list].second->Count()) ==
                                 change.prefix + change.middle.size() + change.suffix;
    // Every object is read before any list changes, so a record that cannot be read leaves the
    // project whole for the full read.
    std::vector<std::vector<std::unique_ptr<core::TBase>>> objects(back.lists.size());
    try {
        for (std::size_t c = 0; inPlace && c < back.lists.size(); ++c) {
            const ListChange &change = back.lists[c];
            const std::vector<std::string> &records = m_current.lists[change.list];
            for (std::size_t i = change.prefix; i < records.size() - change.suffix; ++i)
                objects[c].push_back(ReadRecord(*sections[change.list].second, records[i]));
        }
    } catch (const core::CoreError &) {
        inPlace = false;
    }
    if (inPlace) {
        for (std::size_t c = 0; c < back.lists.size(); ++c) {
            const ListChange &change = back.lists[c];
            core::TListcleared &list = *sections[change.list].second;
            ReplaceRange(list, static_cast<int>(change.prefix), static_cast<int>(change.middle.size()),
                         std::move(objects[c]));
            list.RecalcLastOID();
        }
        // These pointers may lead to objects just deleted, so they are cleared before the caches
        // are rebuilt.
        for (core::Tsubmod_item *item : project.submodelItems)
            item->member = nullptr;
        project.RebuildCaches();
    } else {
        // The project handed in keeps its old content here; the caller has to continue with the
        // replacement.
        outcome.replacement = Restore(Join(m_current), project);
    }
    to.push_back(std::move(back));
    return outcome;
}

UndoHistory::Outcome UndoHistory::Undo(core::tprojekt &project)
{
    Outcome outcome = Move(m_undo, m_redo, project);
    if (outcome.done)
        --m_position;
    return outcome;
}

UndoHistory::Outcome UndoHistory::Redo(core::tprojekt &project)
{
    Outcome outcome = Move(m_redo, m_undo, project);
    if (outcome.done)
        ++m_position;
    return outcome;
}

// The size of the string object is added per record, so that many tiny records still weigh in the
// budget.
std::size_t UndoHistory::StepBytes(const Step &step)
{
    std::size_t total = step.head ? step.head->size() : 0;
    for (const ListChange &change : step.lists)
        for (const std::string &record : change.middle)
            total += sizeof(std::string) + record.size();
    return total;
}

std::size_t UndoHistory::Bytes() const
{
    std::size_t total = m_current.head.size();
    for (const std::vector<std::string> &records : m_current.lists)
        for (const std::string &record : records)
            total += sizeof(std::string) + record.size();
    for (const std::deque<Step> *steps : {&m_undo, &m_redo})
        for (const Step &step : *steps)
            total += StepBytes(step);
    return total;
}

void UndoHistory::Trim()
{
    // Both conditions must hold: with 120 steps over budget, the oldest go until the total fits or
    // 100 are left. The total is counted anew each round.
    while (m_undo.size() > kMinimumSteps && Bytes() > kByteBudget) {
        // At position 150 with 100 steps left, undoing reaches back to 50, so a saved position of
        // 49 is given up.
        m_undo.pop_front();
        // The saved state, if it was that old, can no longer be reached by undoing.
        if (m_savedPosition >= 0 && m_savedPosition < m_position - static_cast<long>(m_undo.size()))
            m_savedPosition = -1;
    }
}

} // namespace veltrix::designer
