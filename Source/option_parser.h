// Option recognition: the walk over the parameter list, the matchers of option names, the
// readers of option arguments with their messages, and the handlers of every option that
// takes arguments or belongs to a group of related forms.
//
// A handler receives the parameter list and a cursor into it. It returns false, changing
// nothing, when the parameter at the cursor is not its option; it returns true with the cursor
// past the option and its arguments when it took it. On an error it moves the cursor back onto
// the option and throws std::runtime_error with the complete message.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using Parameter_List = std::vector<std::string>;
using Parameter_Cursor = Parameter_List::iterator;

// What recognition saw, by the kinds of the options given.
struct Option_Summary {
  bool useful_alone = false;        // something is done even without an expression
  bool needs_expression = false;    // an option reports on the main expression
  bool reports_results = false;     // an option reports on the results of the main expression
  bool needs_count = false;         // a number of evaluations must follow the expression
  bool evaluation_output = false;   // output that needs the evaluations to run
  bool count_free = false;          // useful without any evaluation
  bool non_status_options = false;  // an option beyond the status and neutral ones
  bool initial_output = false;      // output of its own outside the evaluations
  bool saves_state = false;         // -state_file
  std::vector<std::string> valid_names;    // -verify: valid alternative names
  std::vector<std::string> invalid_names;  // -verify: invalid alternative names
};

// ---- Recognition ----

// Recognises options from the cursor on; the cursor stops at the first parameter that is not
// an option (or at the end). The expression index is kept in step with parameter files.
void parse_options(Option_Summary& summary, Parameter_List& parameters, Parameter_Cursor& cursor,
                   bool from_command_file, std::int64_t& expression_index);

// The short aliases and their long forms ("-e" -> "-exact"), used under -expand.
std::map<std::string, std::string> init_short_options();

// ---- Matchers ----

bool match_flag_option(Parameter_Cursor& cursor, std::string_view name, bool& guard, bool related);
bool match_option_pair(Parameter_Cursor& cursor, std::string_view base, bool& guard, bool& plus,
                       bool related = false);
bool match_option_pair_split(Parameter_Cursor& cursor, std::string_view base, bool& minus, bool& plus);

// ---- Argument readers ----

// Takes the parameter at the cursor as the argument of an option; the step leads from it back
// to the option for the messages. Printable mode refuses every character that is not
// printable, plain mode only control characters.
void take_argument(std::string& result, Parameter_Cursor end, Parameter_Cursor& cursor, bool printable,
                   std::ptrdiff_t step);
// The text itself, unless it is a null option ("Invalid null option.").
std::string copy_argument(const std::string& text);
void check_argument_characters(const std::string& text, bool printable);
// A decimal integer of 32 bits, at least the minimum.
std::int64_t read_integer_argument(Parameter_Cursor end, Parameter_Cursor& cursor, std::int64_t minimum);
double read_real_argument(Parameter_Cursor end, Parameter_Cursor& cursor);
// Replaces the escape sequences \\ and \_ (and \| with line breaks, % and \% with tabs).
void unescape_argument(std::string& text, Parameter_Cursor& cursor, bool line_breaks, bool tabs,
                       std::ptrdiff_t step);
bool text_equals(std::string_view text, std::string_view constant);
bool is_null_option(std::string_view text);

// ---- Messages ----

std::string invalid_option_message(std::string_view name);
std::string incomplete_option_message(std::string_view option);
std::string repeated_option_message(std::string_view option);
std::string unknown_option_message(std::string_view name);
std::string related_option_message(std::string_view name);
std::string invalid_character_message(std::string_view parameter);
std::string invalid_string_message(std::string_view text, std::string_view option);
std::string invalid_escape_message(std::string_view option);
std::string invalid_number_message(std::string_view text, std::string_view option);
std::string invalid_confidence_message(std::string_view text, std::string_view option);
std::string invalid_definition_message(std::string_view option);
std::string invalid_keyword_message(std::string_view text, std::string_view option);

// ---- Handlers of options with arguments or related forms ----

bool take_quantile_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_corr_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_chi_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_ks_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_plists_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_real_all_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_real_histogram_options(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_real_bin_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_progress_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_string_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_output_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_filter_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_title_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_sample_weights_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_names_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_exact_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_pool_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_xpool_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_weight_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_scale_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_probability_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_pscale_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_odds_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_bayes_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_fraction_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_confidence_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_precision_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_range_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_graph_options(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_graph_scale_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_real_mean_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_lists_limit_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_array_initial_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_real_array_initial_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_epsilon_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_iterations_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_depth_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_nodepth_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_wrap_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_eval_option(Parameter_List& parameters, Parameter_Cursor& cursor);
// The seeding flag is set once any option that seeds the generator was taken.
bool take_random_options(Parameter_List& parameters, Parameter_Cursor& cursor, bool& seeding);

// ---- Definition options and alternative names ----

// The digits and bracketed alternative names of one entity reference of letter c; name mode
// is -define's (a name without a value). False when the text is not a valid target list.
bool parse_definition_target(char c, std::string_view text, std::vector<std::int64_t>& targets, bool name_mode);
// The definition option given by text ("-c3", "+u1"), its value at the cursor; when text is
// none, moves the cursor by step and returns false.
bool parse_definition_option(Parameter_List& parameters, Parameter_Cursor& cursor, const std::string& text,
                             std::ptrdiff_t step);
bool take_definition_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_define_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_defined_name_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_function_declaration_option(Parameter_List& parameters, Parameter_Cursor& cursor);

// Rebuilds the map from value names to values (Parameters::open_value_names).
void build_name_values();

// ---- Status, file and interface options ----

bool take_state_file_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_sample_file_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_csv_file_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_read_file_option(Parameter_List& parameters, Parameter_Cursor& cursor);
// The output file is only named here; the command-line entry opens it once the whole command
// line has been checked, so that a mistake further along does not empty the file.
bool take_out_file_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_nofiles_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_noeval_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_stderr_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_use_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_options_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_date_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_func_key_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_verify_option(Parameter_List& parameters, Parameter_Cursor& cursor, std::vector<std::string>& valid,
                        std::vector<std::string>& invalid);
bool take_codes_option(Parameter_List& parameters, Parameter_Cursor& cursor);
bool take_param_file_option(Parameter_List& parameters, Parameter_Cursor& cursor, bool from_command_file,
                            std::int64_t& expression_index);

// Prints the parameter list under -parameters or +parameters; with all unset, leaves out empty
// parameters, the null options, -expand and the -parameters option itself.
void report_parameters(const Parameter_List& parameters, bool all);
// True when at least one option that produces output or a report was given.
bool any_useful_option();
void close_files();
void clear_file_names();
