#pragma once

#include "core/tbase.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace veltrix::core {

// A list whose objects have taken the largest OID: it can number no new object.
class OidRangeError : public CoreError
{
public:
    using CoreError::CoreError;
};

// A growable list of references. Items(-1) answers no object; comparing needs a callback.
template <class T> class tnewlist
{
public:
    using CompareEvent = std::function<int(const tnewlist &, int, int)>;

    int Count() const { return static_cast<int>(m_items.size()); }
    T *Get(int index) const
    {
        if (index == -1)
            return nullptr;
        if (index < 0 || index >= Count())
            throw std::out_of_range("list index " + std::to_string(index) + " out of bounds");
        return m_items[static_cast<std::size_t>(index)];
    }
    T *Items(int index) const { return Get(index); }
    void Put(int index, T *item) { m_items.at(static_cast<std::size_t>(index)) = item; }
    void Add(T *item) { m_items.push_back(item); }
    int IndexOf(const T *item) const
    {
        auto found = std::find(m_items.begin(), m_items.end(), item);
        return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
    }
    int Compare(int a, int b) const
    {
        if (!OnCompare)
            throw std::logic_error("list compared without a comparison callback");
        return OnCompare(*this, a, b);
    }

    CompareEvent OnCompare;

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

protected:
    std::vector<T *> m_items;
};

// An owning list of model objects: it creates, numbers and frees its members and reads and
// writes them in both encodings.
class TListcleared : public tnewlist<TBase>
{
public:
    TListcleared() = default;
    TListcleared(const TListcleared &) = delete;
    TListcleared &operator=(const TListcleared &) = delete;
    virtual ~TListcleared();

    virtual void AddAll(const TListcleared &other);
    virtual void Delete(int index);
    virtual std::unique_ptr<TBase> CreateItem() const = 0;
    virtual int IndexOfOID(std::int32_t oid) const;
    virtual void LoadRaw(StreamReader &stream);
    virtual void LoadField(StreamReader &stream, std::uint16_t tag);
    virtual void SaveRaw(StreamWriter &stream) const;
    virtual void SaveTagged(StreamWriter &stream) const;
    virtual void DumpTo(StringList &lines) const;
    // The next number; raises OidRangeError once the largest OID is taken.
    virtual std::int32_t NewOID();
    virtual TBase *ByOID(std::int32_t oid) const;
    virtual void CopyFrom(const TListcleared &other);
    virtual const char *ClassName() const = 0;

    // Takes ownership and appends.
    TBase *Append(std::unique_ptr<TBase> item);
    void BeginObject();
    void EndObject();
    // Begins a record and reads its fields; answers the tag that ended them (kTagEnd when the
    // record is complete).
    std::uint16_t LoadRecord(StreamReader &stream);
    bool HasPendingObject() const { return static_cast<bool>(m_pending); }
    void RecalcLastOID();
    void Clear();
    // Frees and removes every member for which the predicate holds, keeping the order of the rest.
    template <class Predicate> int DeleteWhere(Predicate predicate);

    std::int32_t lastOID = 0;

protected:
    std::unique_ptr<TBase> m_pending;
    // Lists whose members are shared without ownership (AddAll) must not free them twice.
    std::vector<bool> m_borrowed;
};

template <class Predicate> int TListcleared::DeleteWhere(Predicate predicate)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (predicate(m_items[i])) {
            if (!m_borrowed[i])
                delete m_items[i];
        } else {
            m_items[kept] = m_items[i];
            m_borrowed[kept] = m_borrowed[i];
            ++kept;
        }
    }
    const int removed = static_cast<int>(m_items.size() - kept);
    m_items.resize(kept);
    m_borrowed.resize(kept);
    return removed;
}

// The member at an automation index, or AutomationError naming what the list holds when the index
// is out of range.
AutoValue AutomationItem(const TListcleared &list, const AutoValue &index, const char *what);

// An owning list of one member class.
template <class T> class TTypedList : public TListcleared
{
public:
    std::unique_ptr<TBase> CreateItem() const override { return std::make_unique<T>(); }
    T *Items(int index) const { return static_cast<T *>(Get(index)); }
    T *ByOID(std::int32_t oid) const override { return static_cast<T *>(TListcleared::ByOID(oid)); }
    T *Add(std::unique_ptr<T> item) { return static_cast<T *>(Append(std::move(item))); }

    // A new member with a fresh OID, not yet in the list.
    std::unique_ptr<T> NewItem()
    {
        auto item = std::make_unique<T>();
        item->OID = NewOID();
        return item;
    }

    template <class Predicate> int DeleteWhere(Predicate predicate)
    {
        return TListcleared::DeleteWhere([&](TBase *item) { return predicate(static_cast<T *>(item)); });
    }

    struct iterator
    {
        using iterator_category = std::forward_iterator_tag;
        using value_type = T *;
        using difference_type = std::ptrdiff_t;
        using pointer = T **;
        using reference = T *;
        typename std::vector<TBase *>::const_iterator it;
        T *operator*() const { return static_cast<T *>(*it); }
        iterator &operator++()
        {
            ++it;
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            ++it;
            return before;
        }
        bool operator==(const iterator &) const = default;
    };
    iterator begin() const { return {m_items.begin()}; }
    iterator end() const { return {m_items.end()}; }
};

} // namespace veltrix::core
