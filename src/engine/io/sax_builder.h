// Builds a tree of values as the JSON library's parser reads it, with no document of the library's own on the way:
// large files such as skeletons are read in the frame that wants them. `Tree` says how its values hold items and
// members:
//
//   struct Tree {
//     using Value = ...;                                   // made from nullptr, bool, int64_t, double and std::string
//     static Value Array(), Object();
//     static bool IsArray(const Value&);
//     static Value& Push(Value& array, Value item);
//     static void Take(Value& object, Members<Value> members);  // in their order, each key once
//     static Value Unsigned(uint64_t number);
//     static bool Binary(auto& bytes, Value& into);         // false refuses the document
//   };
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tumbo {

template <class Value>
using Members = std::vector<std::pair<std::string, Value>>;

template <class Tree>
class SaxBuilder {
 public:
  using Value = typename Tree::Value;

  // Nothing may be nested deeper than `deepest` arrays and objects.
  explicit SaxBuilder(int deepest) : deepest(deepest) {}

  Value root;
  bool tooDeep = false;
  std::string error;  // The parser's, when it stopped at a fault of the text.

  bool null() { return Add(Value(nullptr)); }
  bool boolean(bool flag) { return Add(Value(flag)); }
  bool number_integer(int64_t number) { return Add(Value(number)); }
  bool number_unsigned(uint64_t number) { return Add(Tree::Unsigned(number)); }
  bool number_float(double number, const std::string&) { return Add(Value(number)); }
  bool string(std::string& text) { return Add(Value(std::move(text))); }
  bool binary(auto& bytes) {
    Value value;
    return Tree::Binary(bytes, value) && Add(std::move(value));
  }
  bool start_object(size_t) { return Open(Tree::Object()); }
  bool key(std::string& name) {
    if (!Fits()) return false;
    open.back().members.emplace_back(std::move(name), Value());
    return true;
  }
  // Each object gathers its members apart and takes them whole at its end, where a key given twice keeps its first
  // place and its last value.
  bool end_object() {
    Container& object = open.back();
    Tree::Take(*object.value, WithoutRepeats(std::move(object.members)));
    open.pop_back();
    return true;
  }
  bool start_array(size_t) { return Open(Tree::Array()); }
  bool end_array() {
    open.pop_back();
    return true;
  }
  template <class Exception>
  bool parse_error(size_t, const std::string&, const Exception& fault) {
    error = fault.what();
    return false;
  }

 private:
  struct Container {
    Value* value;
    Members<Value> members;  // Of an object, until it ends.
  };

  // Every key, value and container is as deep as the containers open around it.
  bool Fits() { return !(tooDeep |= std::ssize(open) > deepest); }
  Value& Place(Value value) {
    if (open.empty()) return root = std::move(value);
    Container& container = open.back();
    if (Tree::IsArray(*container.value)) return Tree::Push(*container.value, std::move(value));
    return container.members.back().second = std::move(value);
  }
  bool Add(Value value) { return Fits() && (Place(std::move(value)), true); }
  bool Open(Value empty) {
    if (!Fits()) return false;
    Value& placed = Place(std::move(empty));
    open.push_back({&placed, {}});
    return true;
  }

  static bool HasRepeats(const Members<Value>& members) {
    constexpr size_t kFewKeys = 32;
    if (members.size() <= kFewKeys) {
      for (size_t i = 1; i < members.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
          if (members[i].first == members[j].first) return true;
        }
      }
      return false;
    }
    std::vector<std::string_view> keys;
    keys.reserve(members.size());
    for (const auto& member : members) keys.push_back(member.first);
    std::ranges::sort(keys);
    return std::ranges::adjacent_find(keys) != keys.end();
  }

  static Members<Value> WithoutRepeats(Members<Value> members) {
    if (!HasRepeats(members)) return members;
    Members<Value> merged;
    for (auto& [key, member] : members) {
      const auto first = std::ranges::find(merged, key, &Members<Value>::value_type::first);
      if (first == merged.end()) {
        merged.emplace_back(std::move(key), std::move(member));
      } else {
        first->second = std::move(member);
      }
    }
    return merged;
  }

  const int deepest;
  // The arrays and objects that are open, innermost last. Only the innermost one grows, and what the others hold
  // stays where it is when this list grows, so the pointers stay valid.
  std::vector<Container> open;
};

}  // namespace tumbo
