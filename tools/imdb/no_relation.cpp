/*
 * Turns the tally of dropped principals rows into one sentence that tells the user what left the
 * graph empty. The reasons with a count above zero are gathered in the order of the checks, so the
 * last one gathered is what removed the final rows and leads the sentence. Each reason is then
 * worded either as the command-line option behind it, with the values given, or as its own text.
 */
#include "no_relation.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace {

// The reasons a principals row is dropped for, in the order they are checked:
// the last that dropped any dropped the rows the others left.
constexpr std::array kCheckOrder = {Reason::too_few_fields, Reason::bad_identifier,   Reason::wrong_category,
                                    Reason::unknown_title,  Reason::wrong_title_type, Reason::adult,
                                    Reason::outside_years,  Reason::unknown_series,   Reason::unknown_name,
                                    Reason::repeated_pair};

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
  return text;
}

// With both bounds, 1990 and 1999, this gives "--from-year 1990 --to-year 1999"; a bound that was
// not given is left out, along with the space.
std::string years(const TitleFilter& titles) {
  std::string text;
  if (titles.from_year) text += "--from-year " + std::to_string(*titles.from_year);
  if (titles.to_year) text += (text.empty() ? "" : " ") + ("--to-year " + std::to_string(*titles.to_year));
  return text;
}

// "by" the option behind a reason, or "as" the reason itself when no option is.
std::string cause(Reason reason, const Options& options) {
  switch (reason) {
    case Reason::wrong_category:
      return "by --categories " + joined(options.categories);
    case Reason::wrong_title_type:
      return "by --title-types " + joined(options.titles.title_types);
    case Reason::adult:
      return "as adult titles without --include-adult";
    case Reason::outside_years:
      return "by " + years(options.titles);
    default:
      std::string_view text = reason_text(reason);
      // Keeps what follows the first ": " in the reason's text, so that it reads on after "as ".
      text.remove_prefix(text.find(": ") + 2);
      return "as " + std::string(text);
  }
}

}  // namespace

// Meant for a run that kept no relation: once rows is above zero, at least one count must be too,
// since drops.back() needs an element.
std::string why_no_relation(const Tally& principals, const std::string& file, const Options& options) {
  if (principals.rows == 0) return file + " has no rows";
  std::vector<Reason> drops;
  for (const Reason reason : kCheckOrder)
    if (principals.count[static_cast<int>(reason)] > 0) drops.push_back(reason);
  const auto count = [&](Reason reason) { return std::to_string(principals.count[static_cast<int>(reason)]); };
  const std::string rows = std::to_string(principals.rows) + " rows of " + file;
  if (drops.size() == 1) return "all " + rows + " were dropped " + cause(drops[0], options);
  // With 20 rows, 12 of the wrong category, 3 adult and 5 outside the years, the text starts "the
  // last 5 of the 20 rows" and goes on ", the others by --categories actor (12), as adult titles
  // without --include-adult (3)".
  std::string text = "the last " + count(drops.back()) + " of the " + rows + " were dropped " +
                     cause(drops.back(), options) + ", the others";
  // The reason already named is taken off, so the loop lists the earlier ones alone, still in
  // check order.
  drops.pop_back();
  for (const Reason reason : drops)
    text += (reason == drops.front() ? " " : ", ") + cause(reason, options) + " (" + count(reason) + ")";
  return text;
}
