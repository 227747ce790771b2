/*
 * Holds model objects by pointer, with a parallel flag per item telling whether the list owns it
 * or only borrows it from another list. Objects enter through Append, which takes ownership, or
 * AddAll, which borrows, and Delete and Clear free only the owned ones. Tagged loading builds one
 * record at a time in m_pending: BeginObject creates it, fields fill it, and EndObject moves it
 * into the list. lastOID is the number NewOID counts on from.
 */
#include "core/lists.h"

#include "core/reporting.h"

#include <limits>
#include <string>

namespace veltrix::core {

TListcleared::~TListcleared()
{
    Clear();
}

void TListcleared::AddAll(const TListcleared &other)
{
    // Only pointers are taken, so the list that owns the items must outlive their use here.
    for (TBase *item : other.m_items) {
        m_items.push_back(item);
        m_borrowed.push_back(true);
    }
}

void TListcleared::Delete(int index)
{
    TBase *item = Get(index);
    if (!item)
        return;
    const auto at = static_cast<std::size_t>(index);
    if (!m_borrowed[at])
        delete item;
    // Both vectors must shrink at the same place, or later items would be freed by the wrong flag.
    m_items.erase(m_items.begin() + index);
    m_borrowed.erase(m_borrowed.begin() + index);
}

int TListcleared::IndexOfOID(std::int32_t oid) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->OID == oid)
            return static_cast<int>(i);
    return -1;
}

TBase *TListcleared::ByOID(std::int32_t oid) const
{
    // An OID that is not found reaches Get as -1.
    return Get(IndexOfOID(oid));
}

void TListcleared::LoadRaw(StreamReader &stream)
{
    Clear();
    // Taken before the count is read, so that the error points at the count itself.
    const std::size_t at = stream.position();
    const std::int32_t count = stream.Int32();
    // A raw record holds at least an OID and an empty name: nine bytes.
    if (count < 0 || static_cast<std::size_t>(count) > stream.remaining() / 9)
        throw StreamError(std::string("member count ") + std::to_string(count) + " of " + ClassName() +
                              " out of range",
                          at);
    for (std::int32_t i = 0; i < count; ++i) {
        auto item = CreateItem();
        item->LoadRaw(stream);
        Append(std::move(item));
    }
    // Raw records bring their own OIDs, so the counter is taken from what was loaded.
    RecalcLastOID();
}

void TListcleared::LoadField(StreamReader &stream, std::uint16_t tag)
{
    if (!m_pending)
        throw ModelReadError(std::string("field tag ") + std::to_string(tag) + " outside any record of " +
                             ClassName());
    if (tag == kTagEnd)
        EndObject();
    else
        m_pending->LoadField(stream, tag);
}

void TListcleared::SaveRaw(StreamWriter &stream) const
{
    stream.Int32(Count());
    for (const TBase *item : m_items)
        item->SaveRaw(stream);
}

void TListcleared::SaveTagged(StreamWriter &stream) const
{
    for (const TBase *item : m_items)
        item->SaveTagged(stream);
}

void TListcleared::DumpTo(StringList &lines) const
{
    for (const TBase *item : m_items)
        item->ListTo(lines);
}

void TListcleared::CopyFrom(const TListcleared &other)
{
    // Adds to the members already here, without clearing them; items the other list borrows become
    // owned copies.
    for (const TBase *item : other.m_items) {
        auto copy = CreateItem();
        copy->Assign(*item);
        Append(std::move(copy));
    }
    // Copies keep their OIDs, so numbering must go on after them.
    lastOID = std::max(lastOID, other.lastOID);
}

TBase *TListcleared::Append(std::unique_ptr<TBase> item)
{
    m_items.push_back(item.get());
    m_borrowed.push_back(false);
    return item.release();
}

void TListcleared::BeginObject()
{
    if (m_pending) {
        m_pending.reset();
        ShowError(std::string("A record of ") + ClassName() +
                  " began before the previous one ended; the unfinished record is dropped.");
    }
    m_pending = CreateItem();
}

void TListcleared::EndObject()
{
    // The move leaves m_pending empty, so a second end tag does nothing here.
    if (m_pending)
        Append(std::move(m_pending));
}

std::uint16_t TListcleared::LoadRecord(StreamReader &stream)
{
    BeginObject();
    const std::uint16_t last = m_pending->LoadFields(stream);
    // After any other tag the record stays pending, and the caller can go on with LoadField until
    // the end tag closes it.
    if (last == kTagEnd)
        EndObject();
    return last;
}

std::int32_t TListcleared::NewOID()
{
    // Refuses before the increment, since stepping past the largest value would be signed
    // overflow.
    if (lastOID == std::numeric_limits<std::int32_t>::max())
        throw OidRangeError(std::string(ClassName()) + " holds an object numbered " +
                            std::to_string(lastOID) +
                            ", the largest number; no new object can be numbered after it");
    return ++lastOID;
}

void TListcleared::RecalcLastOID()
{
    // Starting at 0 means an empty list, or one with only negative OIDs, numbers its next object
    // 1.
    lastOID = 0;
    for (const TBase *item : m_items)
        lastOID = std::max(lastOID, item->OID);
}

AutoValue AutomationItem(const TListcleared &list, const AutoValue &index, const char *what)
{
    const std::int32_t i = ToInteger(index);
    // Indexes count from 0; in an empty list every index is out of range.
    if (i < 0 || i >= list.Count())
        throw AutomationError(std::string(what) + " index " + std::to_string(i) + " out of range (0.." +
                                  std::to_string(list.Count() - 1) + ")",
                              AutomationFault::IndexOutOfRange);
    return AutoObject{list.Get(i)};
}

void TListcleared::Clear()
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (!m_borrowed[i])
            delete m_items[i];
    m_items.clear();
    m_borrowed.clear();
    // Drops a half-read record too. lastOID is left alone, so numbering goes on after the old
    // members until RecalcLastOID runs.
    m_pending.reset();
}

} // namespace veltrix::core
