// The optimiser's rule maps: rewrite rules keyed by the exact dynamic class of a node and of one
// of its operands (Rule_Map), or by one class alone (Class_Rule_Map). A class derived from a
// keyed class is a different key. Keys order by the run-time type name, which libstdc++ compares
// byte by byte; nothing depends on that order since maps are only searched.
//
// A rule is a plain function. It returns the replacement of the node, already optimised, or
// null when it does not apply; declining leaves the node and its operands exactly as they were.
#pragma once

#include <map>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "assertion.h"

using Class_Key = std::type_index;
using Rule_Key = std::pair<Class_Key, Class_Key>;

template <class Rule>
using Rule_Map = std::map<Rule_Key, Rule>;

template <class Rule>
using Class_Rule_Map = std::map<Class_Key, Rule>;

template <class Class>
Class_Key class_key() {
  return Class_Key(typeid(Class));
}

template <class Node, class Operand>
Rule_Key rule_key() {
  return {class_key<Node>(), class_key<Operand>()};
}

// The key of a node's dynamic class.
template <class Node>
Class_Key class_of(const Node& node) {
  return Class_Key(typeid(node));
}

// A key registered twice is an internal fault of the rule tables.
template <class Rule>
void insert_rule(Rule_Map<Rule>& map, const std::pair<Rule_Key, Rule>& value) {
  ASSERT(!map.count(value.first));
  map.insert(value);
}

template <class Rule>
void insert_rule(Class_Rule_Map<Rule>& map, const std::pair<Class_Key, Rule>& value) {
  ASSERT(!map.count(value.first));
  map.insert(value);
}

// The rule stored under a key, or null.
template <class Map, class Key>
typename Map::mapped_type find_rule(const Map& map, const Key& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}
