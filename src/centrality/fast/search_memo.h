// What the searches of a run share across its rankings: the graph's component
// sizes, classes of twins, landmark bounds and linking graph, computed once, and the level
// sizes that the searches of each class have found so far. Level sizes are the
// same whatever the measure that asked for them, so a later ranking decides a
// class from the levels an earlier one found, and searches again only the
// classes those levels leave open.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "centrality/fast/landmark_bounds.h"
#include "graph/collab_graph.h"
#include "graph/linking_graph.h"

class SearchMemo {
 public:
  explicit SearchMemo(const CollabGraph& g);

  // Per actor: the size of its component, itself included, and its class of twins.
  const std::vector<uint32_t>& components() const { return component_; }
  const std::vector<uint32_t>& twin_classes() const { return twin_class_; }
  size_t class_count() const { return known_.size(); }
  const LandmarkBounds::Profile* far_profile(uint32_t twins) const { return landmarks_.profile_of_class(twins); }
  const LinkingGraph& linking_graph() const { return linking_; }

  // Keeps level d of a search of the class when it extends the levels known and fits.
  // Each class is searched by one lane at a time, so threads searching at once
  // write apart; a ranking reads what an earlier one wrote after it joined its threads.
  void record(uint32_t twins, uint32_t d, uint64_t size) {
    uint8_t& known = known_[twins];
    if (d != known || d >= kKeptLevels) return;
    sizes_[size_t{twins} * kKeptLevels + d] = static_cast<uint32_t>(size);
    ++known;
  }

  // The sizes of levels 0, 1, ... of the class known so far.
  std::span<const uint32_t> levels(uint32_t twins) const {
    return {sizes_.data() + size_t{twins} * kKeptLevels, known_[twins]};
  }

 private:
  // Proofs come from the first few levels; only complete searches of the
  // deepest components need more, and those are searched again.
  // 16: on L, 8 took 1.08 times the wall time for 22 MiB less peak memory (3 pairs of runs, 15 cores).
  static constexpr uint32_t kKeptLevels = 16;

  std::vector<uint32_t> component_;
  std::vector<uint32_t> twin_class_;
  std::vector<uint8_t> known_;
  std::vector<uint32_t> sizes_;
  LandmarkBounds landmarks_;
  LinkingGraph linking_;
};
