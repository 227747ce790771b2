#pragma once

#include "core/lists.h"
#include "core/schranka.h"

namespace veltrix::core {

// A reusable model fragment of the gallery, with its name, author, notes and date.
class TGalerPolozka : public TaggedObject<TGalerPolozka>
{
public:
    static constexpr int kClassId = 118;
    int ClassId() const override { return kClassId; }
    const char *ClassName() const override { return "TGalerPolozka"; }

    TGalerPolozka();

    std::string Author;
    StringList Notes;
    std::int32_t Reserved = 0;
    double Created = 0;
    TSchranka Fragment;

    void LoadField(StreamReader &stream, std::uint16_t tag) override;
    void AssignTransient(const TGalerPolozka &source) { Fragment.CopyFrom(source.Fragment); }
    static std::span<const StoredField<TGalerPolozka>> StoredFields();

protected:
    void SaveOwnFields(StreamWriter &stream) const override;
};

// The gallery: the application's library of model fragments, kept in the gallery file.
class TGalerie : public TTypedList<TGalerPolozka>
{
public:
    const char *ClassName() const override { return "TGalerie"; }

    // The whole gallery file; an empty gallery is the two bytes 01 00.
    std::string Save() const;
    // Appends the items of a gallery file; raises StreamError or ModelReadError when it is
    // damaged, keeping the items read before.
    void Load(std::string_view data);

    // Written atomically; raises std::runtime_error naming the file.
    void SaveToFile(const std::string &name) const;
    void LoadFromFile(const std::string &name);
};

} // namespace veltrix::core
