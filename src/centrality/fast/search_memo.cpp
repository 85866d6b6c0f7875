#include "centrality/fast/search_memo.h"

#include "centrality/fast/components.h"
#include "centrality/fast/film_set_twins.h"

SearchMemo::SearchMemo(const CollabGraph& g)
    : component_(component_sizes(g)),
      twin_class_(film_set_twins(g)),
      known_(twin_class_count(twin_class_), 0),
      sizes_(known_.size() * kKeptLevels),
      landmarks_(g, component_, twin_class_, known_.size()),
      linking_(g) {}
