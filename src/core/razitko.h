#pragma once

#include "core/tagged_fields.h"

namespace veltrix::core {

// The current time as a day count since 30 December 1899, the time of day as fraction.
double NowAsDate();
// A day count as NowAsDate gives it, as a date in the user's short date format.
std::string ShortDateText(double date);

// The model stamp (title block): one per model, held by the project.
class TRazitko : public TaggedObject<TRazitko>
{
public:
    static constexpr int kClassId = 3;
    int ClassId() const override { return kClassId; }
    const char *ClassName() const override { return "TRazitko"; }

    TRazitko();

    std::string ProjectName;
    std::string ModelName;
    std::string Author;
    std::string Company;
    std::string Version;
    double Created = 0;
    double Modified = 0;
    StringList Notes;
    StringList DefaultStorage;

    bool SameAs(const TBase &other) const override;
    // The stamp is a section of the model file, whose end tag it ignores.
    void LoadField(StreamReader &stream, std::uint16_t tag) override;
    static std::span<const StoredField<TRazitko>> StoredFields();
};

// One placement of the stamp on a diagram.
class TRazitko_item : public TaggedObject<TRazitko_item>
{
public:
    static constexpr int kClassId = 109;
    int ClassId() const override { return kClassId; }
    const char *ClassName() const override { return "TRazitko_item"; }

    TPoint Position;

    static std::span<const StoredField<TRazitko_item>> StoredFields();
};

// A note box on a diagram.
class TFreetext : public TaggedObject<TFreetext>
{
public:
    static constexpr int kClassId = 108;
    int ClassId() const override { return kClassId; }
    const char *ClassName() const override { return "TFreetext"; }

    StringList Lines;
    TPoint Position;

    bool SameAs(const TBase &other) const override;
    static std::span<const StoredField<TFreetext>> StoredFields();
};

} // namespace veltrix::core
