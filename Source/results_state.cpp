// The results section of the state file.
#include "results_state.h"

#include <algorithm>
#include <array>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <variant>

#include "multi_word.h"
#include "options.h"
#include "options_state.h"
#include "results.h"
#include "state.h"

namespace {

using Message_Map = std::map<std::string, Message_Count>;
using List_Result_Map = std::map<std::vector<int64_t>, Weight_Count>;

// Where one field of the section lives; its type chooses the encoding.
using Results_State_Slot =
    std::variant<bool*, int64_t*, double*, std::string*, Multi_Word_Integer*, std::vector<int64_t>*,
                 std::vector<double>*, Distribution*, Message_Map*, List_Result_Map*>;

using Results_State_Table = std::array<Results_State_Slot, results_state_field_count>;

// The fields in the order of the file.
const Results_State_Table& results_state_slots() {
  using R = Results;
  static const Results_State_Table slots = {
      &R::main_may_fail_, &R::weighted_, &R::eval_values_, &R::evaluation_weight_, &R::prepare_exact_requested,
      &R::pool_used_, &R::weights_set_, &R::pooled_evaluations_, &R::evaluations_, &R::positive_evaluations_,
      &R::total_weight_, &R::true_count_, &R::false_count_, &R::true_weight_, &R::false_weight_,
      &R::error_weight_, &R::error_count_, &R::void_weight_, &R::void_count_, &R::weighted_sum_,
      &R::weighted_square_sum_, &R::cube_sum_, &R::fourth_power_sum_, &R::square_weight_sum_, &R::minimum_,
      &R::maximum_, &R::minimum_evaluation_, &R::maximum_evaluation_, &R::loose_lower_bound_,
      &R::loose_upper_bound_, &R::real_evaluations_, &R::real_count_, &R::real_weight_,
      &R::real_square_weight_sum_, &R::real_cube_weight_sum_, &R::real_means_, &R::real_square_deviations_,
      &R::real_third_moment_, &R::real_maximum_, &R::real_minimum_, &R::real_maximum_evaluation_,
      &R::real_minimum_evaluation_, &R::current_is_integer_, &R::current_value_, &R::current_message_,
      &R::distribution_, &R::error_messages_, &R::below_weight_, &R::below_count_, &R::above_weight_,
      &R::above_count_, &R::distribution_cumulative_, &R::distribution_reversed_, &R::real_histogram_,
      &R::real_histogram_cumulative_, &R::real_histogram_reversed_, &R::burst_value_, &R::burst_repeats_,
      &R::bursts_, &R::zero_bursts_, &R::list_results_, &R::longest_list_, &R::element_counts_,
      &R::list_weight_, &R::list_count_, &R::list_square_weight_sum_, &R::first_values_, &R::recent_values_,
      &R::planned_evaluations_, &R::planned_weight_, &R::requested_results_};
  return slots;
}

// ---- Writing ----

std::ostream& write_results_count(std::ostream& out, std::size_t count) {
  return write_state_integer(out, static_cast<int64_t>(count));
}

std::ostream& write_weight_count(std::ostream& out, const Weight_Count& entry) {
  return write_state_integer(write_state_integer(out, entry.weight), entry.count);
}

struct Results_State_Writer {
  std::ostream& out;
  void operator()(const bool* value) const { write_state_logical(out, *value); }
  void operator()(const int64_t* value) const { write_state_integer(out, *value); }
  void operator()(const double* value) const { write_state_real(out, *value); }
  void operator()(const std::string* text) const { write_state_string(out, *text); }
  void operator()(const Multi_Word_Integer* value) const { write_state_multi_word(out, *value); }
  void operator()(const std::vector<int64_t>* values) const {
    write_results_count(out, values->size());
    for (int64_t value : *values) write_state_integer(out, value);
  }
  void operator()(const std::vector<double>* values) const {
    write_results_count(out, values->size());
    for (double value : *values) write_state_real(out, value);
  }
  void operator()(const Distribution* map) const {
    write_results_count(out, map->size());
    for (const auto& [key, entry] : *map) write_weight_count(write_state_integer(out, key), entry);
  }
  void operator()(const Message_Map* map) const {
    write_results_count(out, map->size());
    for (const auto& [message, entry] : *map) {
      write_state_string(out, message);
      write_state_integer(write_state_integer(write_state_integer(out, entry.count), entry.positive_count),
                          entry.weight);
    }
  }
  void operator()(const List_Result_Map* map) const {
    write_results_count(out, map->size());
    for (const auto& [list, entry] : *map) {
      (*this)(&list);
      write_weight_count(out, entry);
    }
  }
};

// ---- Reading ----

// Reads the entries of a map: the count (not negative), then each key and its values; a key
// that is already present fails with the state-file error "Invalid map.".
template <class Map, class Read_Entry>
void read_results_map(std::istream& in, Map& map, Read_Entry read_entry) {
  map.clear();
  for (int64_t i = read_state_count(in); i > 0; --i) {
    typename Map::key_type key{};
    typename Map::mapped_type value{};
    read_entry(key, value);
    if (!map.emplace(std::move(key), value).second) throw std::runtime_error(state_file_error_text("Invalid map."));
  }
}

template <class Value, class Read_One>
void read_results_vector(std::istream& in, std::vector<Value>& values, Read_One read_one) {
  values.clear();
  for (int64_t i = read_state_count(in); i > 0; --i) {
    Value value{};
    read_one(in, value);
    values.push_back(value);
  }
}

struct Results_State_Reader {
  std::istream& in;
  void operator()(bool* value) const { read_state_logical(in, *value); }
  void operator()(int64_t* value) const { read_state_integer(in, *value); }
  void operator()(double* value) const { read_state_real(in, *value); }
  void operator()(std::string* text) const { read_state_string(in, *text); }
  void operator()(Multi_Word_Integer* value) const { read_state_multi_word(in, *value); }
  void operator()(std::vector<int64_t>* values) const {
    read_results_vector(in, *values, [](std::istream& s, int64_t& v) { read_state_integer(s, v); });
  }
  void operator()(std::vector<double>* values) const {
    read_results_vector(in, *values, [](std::istream& s, double& v) { read_state_real(s, v); });
  }
  void read_weight_count(Weight_Count& entry) const {
    read_state_integer(read_state_integer(in, entry.weight), entry.count);
  }
  void operator()(Distribution* map) const {
    read_results_map(in, *map, [&](int64_t& key, Weight_Count& entry) {
      read_state_integer(in, key);
      read_weight_count(entry);
    });
  }
  void operator()(Message_Map* map) const {
    read_results_map(in, *map, [&](std::string& message, Message_Count& entry) {
      read_state_string(in, message);
      read_state_integer(read_state_integer(read_state_integer(in, entry.count), entry.positive_count), entry.weight);
    });
  }
  void operator()(List_Result_Map* map) const {
    read_results_map(in, *map, [&](std::vector<int64_t>& list, Weight_Count& entry) {
      (*this)(&list);
      read_weight_count(entry);
    });
  }
};

bool weights_not_negative(const Weight_Count& entry) { return entry.weight >= 0 && entry.count >= 0; }

// What later recording and the reports index by or count with: no count or weight below zero,
// element counts for every position of the longest list and no longer list, mean vectors of
// one length, correlation rings of one length that match the results recorded so far, and a
// burst no longer than the results.
bool restored_results_consistent() {
  using R = Results;
  const int64_t totals[] = {R::evaluation_weight_, R::pooled_evaluations_, R::evaluations_,
                            R::positive_evaluations_, R::total_weight_, R::true_count_, R::false_count_,
                            R::true_weight_, R::false_weight_, R::error_weight_, R::error_count_,
                            R::void_weight_, R::void_count_, R::real_evaluations_, R::real_count_,
                            R::real_weight_, R::below_weight_, R::below_count_, R::above_weight_,
                            R::above_count_, R::burst_repeats_, R::longest_list_, R::list_weight_,
                            R::list_count_, R::planned_evaluations_, R::planned_weight_, R::requested_results_};
  if (std::any_of(std::begin(totals), std::end(totals), [](int64_t v) { return v < 0; })) return false;
  for (const Distribution* map : {&R::distribution_, &R::real_histogram_})
    for (const auto& [key, entry] : *map)
      if (!weights_not_negative(entry)) return false;
  for (const auto& [message, entry] : R::error_messages_)
    if (entry.count < 0 || entry.positive_count < 0 || entry.weight < 0) return false;
  for (const auto& [list, entry] : R::list_results_)
    if (!weights_not_negative(entry) || list.size() > static_cast<uint64_t>(R::longest_list_)) return false;
  for (const std::vector<int64_t>* counts : {&R::bursts_, &R::zero_bursts_, &R::element_counts_})
    if (std::any_of(counts->begin(), counts->end(), [](int64_t v) { return v < 0; })) return false;
  if (R::element_counts_.size() != static_cast<uint64_t>(R::longest_list_)) return false;
  if (R::real_means_.size() != R::real_square_deviations_.size()) return false;
  if (R::first_values_.size() != R::recent_values_.size()) return false;
  const uint64_t lags = Parameters::corr_results;
  if (!R::weighted_ && lags != 0 &&
      R::recent_values_.size() != std::min(static_cast<uint64_t>(R::total_weight_), lags)) {
    return false;
  }
  return R::burst_repeats_ <= R::total_weight_;
}

}  // namespace

void write_results_state(std::ostream& out) {
  for (const Results_State_Slot& slot : results_state_slots()) std::visit(Results_State_Writer{out}, slot);
}

void read_results_state(std::istream& in) {
  for (const Results_State_Slot& slot : results_state_slots()) std::visit(Results_State_Reader{in}, slot);
  if (!restored_results_consistent()) throw std::logic_error(state_file_error_text("Invalid number."));
  Results::results_restored_ = Results::total_weight_ != 0;
}
