#include "windowshortdate.h"

#include <QDate>
#include <QLocale>

#include "calendar/shortdate.h"
#include "latin1.h"

namespace ondalis {

std::string windowShortDate(const CivilDate &date) {
    const QLocale locale;
    return unambiguousShortDate(date, toLatin1(locale.name()), [&locale](const CivilDate &d) {
        return toLatin1(locale.toString(QDate(d.year(), d.month(), d.day()), QLocale::ShortFormat));
    });
}

}  // namespace ondalis
