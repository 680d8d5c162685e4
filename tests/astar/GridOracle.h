// Random grid cost maps and the cheapest ways across them by Boost.Graph's
// astar_search: the outside oracle of the path finder's tests and benchmark.
//
// A way moves between cells that share an edge and pays the normalised cost of
// every cell it enters (the start's own cost is never paid): a value v above 0
// costs v / largest value + 1, rounded to a float; 0 or less is a wall.
#pragma once

#include <boost/graph/astar_search.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace gridoracle {

enum class CostKind { Integers1To4, Reals };

struct GridMap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Cell (x, y) at x + y x width; walls are 0 or negative.
    std::vector<double> values;

    std::int64_t Index(std::int32_t x, std::int32_t y) const { return x + std::int64_t{y} * width; }
};

// Walls with the given probability, the other cells costs 1 to 4 or reals
// from 0.5 to 10 that a float holds exactly (the same map in both widths).
inline GridMap RandomGridMap(std::int32_t width, std::int32_t height, double walls, CostKind kind,
                             std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    GridMap map{width, height, std::vector<double>(static_cast<std::size_t>(width) * height)};
    for (double& value : map.values) {
        if (unit(random) < walls) {
            value = random() % 2 == 0 ? 0.0 : -1.0;
        } else if (kind == CostKind::Integers1To4) {
            value = static_cast<double>(1 + random() % 4);
        } else {
            value = static_cast<float>(0.5 + 9.5 * unit(random));
        }
    }
    return map;
}

// The normalised entry cost of each cell, -1 for a wall.
inline std::vector<double> NormalisedCosts(const GridMap& map) {
    double largest = 0;
    for (const double value : map.values) largest = std::max(largest, value);
    std::vector<double> costs(map.values.size());
    for (std::size_t i = 0; i < costs.size(); ++i) {
        const double v = map.values[i];
        costs[i] = v > 0 ? static_cast<float>(v / largest + 1) : -1.0;
    }
    return costs;
}

// One graph per map, searched for as many start and goal pairs as wanted.
class BoostGridSearch {
public:
    explicit BoostGridSearch(const GridMap& map) : map_(map), costs_(NormalisedCosts(map)) {
        std::vector<std::pair<std::int64_t, std::int64_t>> edges;
        std::vector<EdgeCost> weights;
        for (std::int32_t y = 0; y < map.height; ++y) {
            for (std::int32_t x = 0; x < map.width; ++x) {
                // Every cell may be a start, so walls get their way out too.
                const std::pair<std::int32_t, std::int32_t> steps[] = {
                    {x, y - 1}, {x + 1, y}, {x - 1, y}, {x, y + 1}};
                for (const auto& [nx, ny] : steps) {
                    if (nx < 0 || nx >= map.width || ny < 0 || ny >= map.height) continue;
                    const double cost = costs_[map.Index(nx, ny)];
                    if (cost < 0) continue;
                    edges.emplace_back(map.Index(x, y), map.Index(nx, ny));
                    weights.push_back({cost});
                }
            }
        }
        graph_ = Graph(boost::edges_are_sorted, edges.begin(), edges.end(), weights.begin(),
                       static_cast<std::size_t>(map.values.size()));
        distances_.resize(map.values.size());
    }

    // The cost of the cheapest way, infinity when there is none.
    double Cost(std::int32_t startX, std::int32_t startY, std::int32_t goalX, std::int32_t goalY) {
        const Vertex start = static_cast<Vertex>(map_.Index(startX, startY));
        const Vertex goal = static_cast<Vertex>(map_.Index(goalX, goalY));
        if (costs_[goal] < 0) return std::numeric_limits<double>::infinity();
        try {
            boost::astar_search(graph_, start, Manhattan(map_, goalX, goalY),
                                boost::weight_map(boost::get(&EdgeCost::cost, graph_))
                                    .distance_map(boost::make_iterator_property_map(
                                        distances_.begin(), boost::get(boost::vertex_index, graph_)))
                                    .visitor(StopAtGoal{goal}));
        } catch (const GoalReached&) {
            return distances_[goal];
        }
        return std::numeric_limits<double>::infinity();
    }

private:
    struct EdgeCost {
        double cost;
    };
    using Graph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, EdgeCost>;
    using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

    // Admissible and consistent: every step costs more than 1.
    class Manhattan : public boost::astar_heuristic<Graph, double> {
    public:
        Manhattan(const GridMap& map, std::int32_t goalX, std::int32_t goalY)
            : width_(map.width), goalX_(goalX), goalY_(goalY) {}
        double operator()(Vertex v) const {
            const std::int64_t x = static_cast<std::int64_t>(v) % width_;
            const std::int64_t y = static_cast<std::int64_t>(v) / width_;
            return static_cast<double>(std::llabs(goalX_ - x) + std::llabs(goalY_ - y));
        }

    private:
        std::int64_t width_;
        std::int64_t goalX_;
        std::int64_t goalY_;
    };

    struct GoalReached {};
    struct StopAtGoal : public boost::default_astar_visitor {
        Vertex goal;
        explicit StopAtGoal(Vertex g) : goal(g) {}
        void examine_vertex(Vertex v, const Graph&) const {
            if (v == goal) throw GoalReached{};
        }
    };

    const GridMap& map_;
    std::vector<double> costs_;
    Graph graph_;
    std::vector<double> distances_;
};

}  // namespace gridoracle
