// The actors a user names on the command line (--rank, --path): each by its
// identifier or its name, as in Attori.txt, found in the store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/common/failure.h"

// The actor that an argument names: the one with that identifier, else the
// first (ascending identifier) whose name is exactly those bytes, with a
// note when others share it. Or, when there is none, the argument quoted,
// with the actor it likely meant: one whose name differs only in case or
// spacing.
struct AskedActor {
  int32_t id = 0;
  std::string note;  // empty, or one line for standard error
};
Result<AskedActor> find_asked_actor(const std::string& asked);

// The actors of several arguments at once.
struct AskedActors {
  std::vector<int32_t> ids;  // of the arguments that name one, in order
  std::vector<std::string> notes;  // on their names, each actor's once
  std::optional<Failure> unknown;  // why the others name nobody, all in one line
};
AskedActors find_asked_actors(const std::vector<std::string>& asked);

// ids, each kept once, where it first comes.
std::vector<int32_t> each_once(const std::vector<int32_t>& ids);
