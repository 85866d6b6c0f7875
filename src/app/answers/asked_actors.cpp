#include "app/answers/asked_actors.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "graph/store.h"

namespace {

std::optional<int32_t> stored_identifier(const std::string& text) {
  int32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc() || end != text.data() + text.size() || !A.contains(id)) return std::nullopt;
  return id;
}

// A name as a user may mistype it: ASCII letters in lower case, runs of
// spaces and TABs as one space, none at either end.
std::string loosely(std::string_view name) {
  std::string loose;
  for (const char c : name) {
    if (c == ' ' || c == '\t') {
      if (!loose.empty() && loose.back() != ' ') loose += ' ';
    } else {
      loose += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
  }
  if (!loose.empty() && loose.back() == ' ') loose.pop_back();
  return loose;
}

// " (did you mean "NAME", ID?)" for the first actor whose name differs from
// asked only in case or spacing, or nothing.
std::string likely_meant(const std::string& asked) {
  const std::string wanted = loosely(asked);
  for (const auto& [id, actor] : A) {
    if (loosely(actor.name) == wanted)
      return " (did you mean \"" + std::string(actor.name) + "\", " + std::to_string(id) + "?)";
  }
  return "";
}

// How many actors bear exactly this name.
size_t namesakes(const std::string& name) {
  return static_cast<size_t>(
      std::count_if(A.begin(), A.end(), [&](const auto& entry) { return entry.second.name == name; }));
}

template <class T>
bool holds(const std::vector<T>& list, const T& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

Result<AskedActor> find_asked_actor(const std::string& asked) {
  if (const std::optional<int32_t> id = stored_identifier(asked)) return AskedActor{*id, ""};
  // Counted first: FindActor's -1 for none is also an identifier an actor may have.
  const size_t named = namesakes(asked);
  if (named == 0) return Failure{"\"" + asked + "\"" + likely_meant(asked)};
  const int32_t first = FindActor(asked);
  if (named == 1) return AskedActor{first, ""};
  return AskedActor{
      first, std::to_string(named) + " actors are named \"" + asked + "\": taking the first, " + std::to_string(first)};
}

AskedActors find_asked_actors(const std::vector<std::string>& asked) {
  AskedActors found;
  std::vector<std::string> unknown;
  for (const std::string& text : asked) {
    const auto one = find_asked_actor(text);
    if (const Failure* none = std::get_if<Failure>(&one)) {
      if (!holds(unknown, none->message)) unknown.push_back(none->message);
      continue;
    }
    const AskedActor& actor = std::get<AskedActor>(one);
    if (!actor.note.empty() && !holds(found.ids, actor.id)) found.notes.push_back(actor.note);
    found.ids.push_back(actor.id);
  }
  if (unknown.empty()) return found;
  found.unknown = Failure{"no actor has the identifier or the name "};
  for (size_t i = 0; i < unknown.size(); ++i) {
    found.unknown->message += (i == 0 ? "" : i + 1 == unknown.size() ? " or " : ", ") + unknown[i];
  }
  return found;
}

std::vector<int32_t> each_once(const std::vector<int32_t>& ids) {
  std::vector<int32_t> once;
  for (int32_t id : ids) {
    if (!holds(once, id)) once.push_back(id);
  }
  return once;
}
