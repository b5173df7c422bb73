/*
 * Compares one value of an individual, a vital event date, a number or an LDS ordinance date, with
 * the option text. Prepare resets the states and has ReadOption turn the text into fields; Test
 * then reads those fields for one individual at a time, and GetDescription words the same fields.
 * A missing event, date or number makes Test answer false, so a negated condition highlights such
 * individuals.
 */
#include "highlight/HLValueConditions.h"

#include "analysis/CollectionAnalysis.h"
#include "highlight/HLRecordConditions.h"
#include "model/ABSCollection.h"
#include "model/ABSEvent.h"
#include "model/ABSIndividual.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSVitEvent.h"

#include <algorithm>

namespace kinloom {

// ---------------------------------------------------------------- dates

namespace {

// 0 a year alone, 1 with a month, 2 with a day.
int PrecisionOf(const WDate& date)
{
    // A day without a month does not count: the month is looked at first.
    if (date.GetMonth() == 0) return 0;
    return date.GetDay() == 0 ? 1 : 2;
}

// Turns a date into one number that orders like the date. Months 0 to 12 fit the factor 13 and
// days 0 to 31 the factor 32, so 10 March 1850 gives (1850 * 13 + 3) * 32 + 10 = 769706. Keys are
// comparable only when built with the same precision.
std::int64_t PositionKey(std::int64_t year, int month, int day, int precision)
{
    if (precision == 0) return year;
    if (precision == 1) return year * 13 + month;
    return (year * 13 + month) * 32 + day;
}

// o lies strictly within five years of d either side.
bool WithinFiveYears(const WDate& o, const WDate& d)
{
    if (!o.IsValid() || !d.IsValid() || !o.IsExact() || !d.IsExact()) return false;
    // A date with year 0 has no place on the year scale, so it never falls within the window.
    if (o.GetYear() == 0 || d.GetYear() == 0) return false;
    const int precision = std::min(PrecisionOf(o), PrecisionOf(d));
    const std::int64_t option = PositionKey(o.GetYear(), o.GetMonth(), o.GetDay(), precision);
    // The window is laid around the individual's date. For the option 1850 and a birth in March
    // 1846 the precision is 0 and the bounds are 1841 and 1851, so it holds; a birth in 1845 gives
    // the upper bound 1850, which the strict comparison leaves out.
    const std::int64_t low = PositionKey(std::int64_t(d.GetYear()) - 5, d.GetMonth(), d.GetDay(), precision);
    const std::int64_t high = PositionKey(std::int64_t(d.GetYear()) + 5, d.GetMonth(), d.GetDay(), precision);
    return low < option && option < high;
}

} // namespace

void WHLDate::ReadOption()
{
    // The system clock stands in when there is no collection or its options carry no clock.
    const WClock& clock = Collection && Collection->GetOptions().Clock ? *Collection->GetOptions().Clock : SystemClock();
    OptionDate.SetText(ConditionText, clock);
    Qualifier = static_cast<std::uint8_t>(OptionDate.GetQualifier());
}

bool WHLDate::Test(int, WABSIndividual& person)
{
    auto event = person.GetEvent(VitalEventOfKind(ConditionKind, 39, 40, 41, 42), 1);
    if (!event) return false;
    const WDate* date = event->GetDate();
    if (!date) return false;
    switch (Qualifier) {
    // Compare is asked of the option date, so the signs look reversed: 1 means the option is the
    // later one, that is, the event came before it.
    case QualifierBefore: return OptionDate.Compare(date) == 1;
    case QualifierAfter: return OptionDate.Compare(date) == -1;
    case QualifierAbout: return WithinFiveYears(OptionDate, *date);
    default: return OptionDate.Compare(date) == 0;
    }
}

std::string WHLDate::GetDescription()
{
    std::string text = Negated ? "with not " : "with ";
    text += VitalEventWord(VitalEventOfKind(ConditionKind, 39, 40, 41, 42)) + " date ";
    // The sign is added for exactly those qualifiers that Test sends to its equality case.
    if (Qualifier != QualifierBefore && Qualifier != QualifierAfter && Qualifier != QualifierAbout) text += "= ";
    return text + OptionDate.GetDisplayText();
}

// ---------------------------------------------------------------- numbers

void WHLInt::ReadOption()
{
    const std::string& text = ConditionText;
    // The first character is taken as the operator even when it is no digit: "230" means less than
    // 30, while "x30" falls back to operator 1 and means equal to 30. Digits 0 and 6 to 9 are kept
    // and match nobody in Test.
    Operator = !text.empty() && text.front() >= '0' && text.front() <= '9' ? text.front() - '0' : 1;
    // The empty check comes first because substr(1) throws on an empty string. An operator without
    // a number, such as "2", also ends as -1.
    if (text.empty() || !ParseDecimal(std::string_view(text).substr(1), Number)) Number = -1;
}

bool WHLInt::Prepare(WProgressSink& progress)
{
    // The base call resets the states and reads the option; if the sink is already cancelled, the
    // counting is not started.
    if (!WHLPersonCondition::Prepare(progress)) return false;
    // Counted for the whole file in one pass, here rather than on the first
    // individual drawn, so the pass ticks and can be cancelled.
    if (Collection && (ConditionKind == 50 || ConditionKind == 51))
        return AnalysisOf(*Collection).PrepareRelativeCounts(ConditionKind == 50, progress);
    return true;
}

bool WHLInt::Test(int ind, WABSIndividual& person)
{
    if (Number < 0) return false;
    // Evaluate calls Test only after fetching a person from the collection, so the pointer is not
    // null here.
    const WABSCollection& collection = *Collection;
    int value = -1;
    switch (ConditionKind) {
    case 44: value = person.GetAge(); break;
    case 45: value = person.GetMarriageCount(); break;
    case 46: value = collection.CountParents(ind); break;
    case 47: value = collection.CountChildren(ind); break;
    case 48: value = collection.CountSons(ind); break;
    case 49: value = collection.CountDaughters(ind); break;
    case 50: value = AnalysisOf(collection).CountAncestors(ind); break;
    case 51: value = AnalysisOf(collection).CountDescendants(ind); break;
    case 78: value = person.GetParentFamilyCount(); break;
    default: break;
    }
    // Without this check a negative, unknown age would satisfy "less than 30". Kinds not listed
    // above keep -1 and end here too.
    if (value < 0) return false;
    switch (Operator) {
    case 1: return value == Number;
    case 2: return value < Number;
    case 3: return value <= Number;
    case 4: return value > Number;
    case 5: return value >= Number;
    default: return false;
    }
}

std::string WHLInt::GetDescription()
{
    std::string label;
    switch (ConditionKind) {
    case 44: label = "age"; break;
    case 45: label = "# marriages"; break;
    case 46: label = "# parents"; break;
    case 47: label = "# children"; break;
    case 48: label = "# sons"; break;
    case 49: label = "# daughters"; break;
    case 50: label = "# ancestors"; break;
    case 51: label = "# descendants"; break;
    case 78: label = "# families"; break;
    default: break;
    }
    static const char* const plain[] = {" = ", " < ", " <= ", " > ", " >= "};
    // Each entry is the opposite of the one at the same place in the plain list, so a negated
    // "230" for kind 44 reads "with age >= 30".
    static const char* const negated[] = {" <> ", " >= ", " > ", " <= ", " < "};
    const char* op = Operator >= 1 && Operator <= 5 ? (Negated ? negated : plain)[Operator - 1] : "";
    return "with " + label + op + std::to_string(Number);
}

// ---------------------------------------------------------------- LDS ordinance dates

namespace {

// The ordinance kind of the status word lists: 7, 8, 9, 10 (sealing to spouse).
int OrdinanceListOf(int conditionKind)
{
    // Condition kinds 87 to 90 run in the same order as the ordinance kinds, so one offset maps
    // them.
    return kLDSBaptism + (conditionKind - 87);
}

} // namespace

void WHLLDSDate::ReadOption()
{
    // ParseDecimal leaves its target alone on failure, so without the reset an earlier option's
    // choice would remain.
    if (!ParseDecimal(ConditionText, Choice)) Choice = 1;
    StatusWord.clear();
    // Choice 1 is taken by the plain date test, so choice 2 asks for keyword 1 of the list.
    if (Choice > 1) StatusWord = WABSLDSEvent::GetStatusKeyword(OrdinanceListOf(ConditionKind), Choice - 1);
}

bool WHLLDSDate::Test(int ind, WABSIndividual& person)
{
    // The sealing to spouse is looked up through the collection by individual index and marriage
    // number 1; the other three ordinances come from the individual.
    std::unique_ptr<WABSLDSEvent> ordinance = ConditionKind == 90 ? Collection->GetMarriageSealingEvent(ind, 1)
                                                                  : person.GetLDSEvent(OrdinanceListOf(ConditionKind));
    if (!ordinance) return false;
    const WDate* date = ordinance->GetDate();
    if (!date) return false;
    if (Choice == 1) return date->IsValid() && date->IsExact();
    // A choice of 0 or less arrives here with an empty word. The check keeps it from matching a
    // date whose display text is empty.
    return !StatusWord.empty() && date->GetDisplayText() == StatusWord;
}

std::string WHLLDSDate::GetDescription()
{
    static const char* const names[] = {"Baptism date", "Endowment date", "Sealed to Parents date",
                                        "Sealed to Spouse date"};
    const int offset = ConditionKind - 87;
    std::string text = "where LDS ";
    if (offset >= 0 && offset <= 3) text += names[offset];
    text += Negated ? " is not " : " is ";
    return text + (Choice == 1 ? std::string("a date") : StatusWord);
}

} // namespace kinloom
