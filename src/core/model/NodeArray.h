#pragma once
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

namespace korvelan {

// Values kept for every node, indexed by node number 1..Nodes(); entry 0 is
// unused (node number 0 means "no node"). The storage is sized by the nodes
// loaded, never by the node limit: the one type of every per-node array of the
// model and of the solvers.
template <typename T>
class NodeArray {
 public:
  NodeArray() = default;
  explicit NodeArray(int nodes, const T& value = T{}) : values_(Slots(nodes), value) {}

  // Room for nodes 1..nodes; entries that stay keep their values, new ones get `value`.
  void Resize(int nodes, const T& value = T{}) { values_.resize(Slots(nodes), value); }
  // Room for nodes 1..nodes, every entry `value`.
  void Assign(int nodes, const T& value = T{}) { values_.assign(Slots(nodes), value); }
  void fill(const T& value) { std::fill(values_.begin(), values_.end(), value); }

  int Nodes() const { return values_.empty() ? 0 : static_cast<int>(values_.size()) - 1; }
  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }

  T& operator[](int n) {
    assert(n >= 0 && static_cast<size_t>(n) < values_.size());
    return values_[static_cast<size_t>(n)];
  }
  const T& operator[](int n) const {
    assert(n >= 0 && static_cast<size_t>(n) < values_.size());
    return values_[static_cast<size_t>(n)];
  }
  T* data() { return values_.data(); }
  const T* data() const { return values_.data(); }
  auto begin() { return values_.begin(); }
  auto end() { return values_.end(); }
  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }

  bool operator==(const NodeArray&) const = default;

 private:
  static size_t Slots(int nodes) { return static_cast<size_t>(std::max(nodes, 0)) + 1; }
  std::vector<T> values_;
};

// A square table indexed by node numbers 1..Nodes() (row 0 and column 0
// unused), held row by row with a stride of Nodes() + 1: sized by the nodes
// loaded. Distances are 32-bit whole numbers; node numbers fit 16 bits.
template <typename T>
class BasicNodeMatrix {
 public:
  BasicNodeMatrix() = default;
  explicit BasicNodeMatrix(int nodes) { Assign(nodes); }

  // Room for nodes 1..nodes, every entry 0.
  void Assign(int nodes) {
    stride_ = static_cast<size_t>(std::max(nodes, 0)) + 1;
    cells_.assign(stride_ * stride_, T{});
  }
  // Room for nodes 1..nodes; the entries of the nodes that stay keep their values.
  void Resize(int nodes) {
    BasicNodeMatrix resized(nodes);
    const int kept = std::min(nodes, Nodes());
    for (int i = 1; i <= kept; ++i) std::copy_n(row(i), kept + 1, resized.row(i));
    *this = std::move(resized);
  }
  void clear() { std::fill(cells_.begin(), cells_.end(), T{}); }

  int Nodes() const { return stride_ == 0 ? 0 : static_cast<int>(stride_) - 1; }
  T& at(int i, int j) { return cells_[Cell(i, j)]; }
  T at(int i, int j) const { return cells_[Cell(i, j)]; }
  T* row(int i) { return cells_.data() + Cell(i, 0); }
  const T* row(int i) const { return cells_.data() + Cell(i, 0); }
  // Bytes held by the cells.
  size_t Bytes() const { return cells_.size() * sizeof(T); }

 private:
  size_t Cell(int i, int j) const {
    assert(i >= 0 && j >= 0 && static_cast<size_t>(i) < stride_ && static_cast<size_t>(j) < stride_);
    return static_cast<size_t>(i) * stride_ + static_cast<size_t>(j);
  }

  size_t stride_ = 0;
  std::vector<T> cells_;
};

}  // namespace korvelan
