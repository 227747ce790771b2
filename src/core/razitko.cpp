#include "core/razitko.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace veltrix::core {

double NowAsDate()
{
    using namespace std::chrono;
    // 25,569 days lie between 30 December 1899 and 1 January 1970.
    const auto sinceEpoch = duration<double, std::ratio<86400>>(system_clock::now().time_since_epoch());
    return 25569.0 + sinceEpoch.count();
}

std::string ShortDateText(double date)
{
    using namespace std::chrono;
    // Dates outside the years 1 to 9999 (a damaged file) have no text.
    if (!std::isfinite(date) || date < -693593 || date > 2958465)
        return {};
    const auto day = sys_days(days(static_cast<int>(std::floor(date)) - 25569));
    const year_month_day ymd(day);
    std::tm parts{};
    parts.tm_year = static_cast<int>(ymd.year()) - 1900;
    parts.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    parts.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // Reading the user's locale maps its files; once per process is enough.
    static const std::locale userLocale = [] {
        try {
            return std::locale("");
        } catch (const std::runtime_error &) {
            return std::locale::classic(); // the environment names a locale that is not installed
        }
    }();
    std::ostringstream text;
    text.imbue(userLocale);
    text << std::put_time(&parts, "%x");
    return text.str();
}

TRazitko::TRazitko() : Created(NowAsDate()), Modified(Created)
{
}

std::span<const StoredField<TRazitko>> TRazitko::StoredFields()
{
    using R = TRazitko;
    static const StoredField<R> fields[] = {
        TextField(1000, &R::ProjectName),     TextField(1001, &R::ModelName),
        TextField(1002, &R::Author),          TextField(1003, &R::Company),
        TextField(1004, &R::Version),         DoubleField(1005, &R::Created),
        DoubleField(1006, &R::Modified),      LinesField(1007, &R::Notes),
        LinesField(1008, &R::DefaultStorage),
    };
    return fields;
}

bool TRazitko::SameAs(const TBase &other) const
{
    // Neither the model name nor the default storage is compared.
    return TBase::SameAs(other) &&
           SameStoredFields(*this, static_cast<const TRazitko &>(other), {1001, 1008});
}

void TRazitko::LoadField(StreamReader &stream, std::uint16_t tag)
{
    if (tag != kTagEnd)
        TaggedObject::LoadField(stream, tag);
}

std::span<const StoredField<TRazitko_item>> TRazitko_item::StoredFields()
{
    static const StoredField<TRazitko_item> fields[] = {PointField(1000, &TRazitko_item::Position)};
    return fields;
}

std::span<const StoredField<TFreetext>> TFreetext::StoredFields()
{
    static const StoredField<TFreetext> fields[] = {LinesField(1000, &TFreetext::Lines),
                                                    PointField(1001, &TFreetext::Position)};
    return fields;
}

bool TFreetext::SameAs(const TBase &other) const
{
    return TBase::SameAs(other) && SameStoredFields(*this, static_cast<const TFreetext &>(other));
}

} // namespace veltrix::core
