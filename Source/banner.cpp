// The banner, the status answers, the help index, the usage text and the examples.
#include "banner.h"

#include <cstdint>
#include <limits>
#include <set>
#include <span>
#include <string>

#include "help_listings.h"
#include "options.h"
#include "output_streams.h"
#include "real_arithmetic.h"
#include "utilities.h"

namespace {

constexpr const char* help_index_lines[] = {
    "For a summary of program use, including all option names, use -use.\n",
    "For information about any main option with given name use -options <name>.\n",
    "For information about multiple options wildcard name (with * and/or ?).\n",
    "For information about short options and initialisation options use +options.\n",
    "For information about any functions with given name use -func <name>.\n",
    "For information about multiple functions wildcard name (with * and/or ?).\n",
    "For only integer/list/real/string functions use -ifunc/-lfunc/-rfunc/-sfunc.\n",
    "For information about functions/terms by keyword use -key <keyword>.\n",
    "For functions/term information by keyword & name use +key <keyword> <name>.\n",
    "For a list of keywords for -key (or -ikey/-lkey/-rkey/-skey) use -keywords.\n",
    "For information about entities that can be used in expressions use -letters.\n",
    "For information about output code sequences use -codes or +codes <string>.\n",
    "To report some simple examples that can be used, use -examples.\n"};

constexpr const char* program_use_text =
    "<tavrel> {option} [(expression | (-expr_file filename)) [number [number]]]\n"
    "<tavrel> -? | +?\n"
    "<tavrel> [filename]\n"
    "<tavrel> +state_file filename {file-option} number\n";

struct Option_Group_Use {
  const char* keyword;
  const bool& wanted;
  const char* text;
};

// The option groups of the usage text, in the order they are written.
const Option_Group_Use option_group_uses[] = {
    {"interface", Parameters::use_interface,
     "Interface options: [-nofiles] [-noread] [-noprompt] [-noinfinite] [-nodepth]\n"
     "                   [-stderr | +stderr | -stdout] [-flush | -f]\n"},
    {"file", Parameters::use_file,
     "File options:    {-param_file filename} [-state_file filename]\n"
     "                 [(-out_file | +out_file) filename]\n"
     "                 [(-sample_file | +sample_file) filename]\n"
     "                 [(-csv_file | +csv_file) filename]\n"
     "                 [(-read_file | +read_file) filename]\n"},
    {"status", Parameters::use_status,
     "Status options:  [-help] [-version | -v] [-size | +size]\n"
     "                 [-date | +date | -rdate | +rdate] [-use | (+use keyword)]\n"
     "                 [-options wstring] [+options] [(-|+){i|l|r|s}func wstring]\n"
     "                 [(-{i|l|r|s}key kstring) | (+{i|l|r|s}key kstring wstring)]\n"
     "                 [-keywords] [-letters] [-codes | (+codes cstring)] [-examples]\n"
     "                 {-verify name}\n"},
    {"behave", Parameters::use_behave,
     "Behave options:  [-exact | +exact | -e | +e] {-weight expr} [-unweight]\n"
     "                 [-dependent] {(-pool expr1 expr2) | (+pool list)}\n"
     "                 [(-xpool expr) | +xpool] [-noeval] [-finish | +finish]\n"
     "                 [-fatal | +fatal] [-include | +include | -i | +i]\n"
     "                 [-new | +new | -y | +y] [(-seeds | +seeds) list]\n"
     "                 [-mersenne | -m | ((+mersenne | +m) expr)] [-trim]\n"
     "                 [(-wrap | +wrap | -w | +w) width] [(-filter | +filter) expr]\n"},
    {"summary", Parameters::use_summary,
     "Summary options: [-parameters | +parameters] [-summary | +summary]\n"
     "                 [(-title | +title) estring] [-start | +start]\n"
     "                 [-numbers | +numbers | -n | +n]\n"},
    {"output", Parameters::use_output,
     "Output options:  [-samples | (+samples sstring)] [(-string | +string) string]\n"
     "                 [-all | +all | -a | +a] [-statistics | +statistics | -s | +s]\n"
     "                 [-errors | +errors] [-messages] [-void | +void]\n"
     "                 [-histogram | +histogram | -h | +h]\n"
     "                 [-cumulative | +cumulative | -c | +c]\n"
     "                 [-rcumulative | +rcumulative | -r | +r]\n"
     "                 [-table | -t] [+table | +t] {-quantile intervals}\n"
     "                 [-bayes_stats | +bayes_stats | -b | +b] [-cover]\n"
     "                 [-chi | (+chi list1 list2)] [-ks list | (+ks list1 list2)]\n"
     "                 [-corr results] [-bursts | +bursts] [-lists | +lists | -l | +l]\n"
     "                 [-plists | +plists] [-list_stats | +list_stats | -ls | +ls]\n"
     "                 [-lists_chi] [(-real_all | +real_all | -ra | +ra) rexpr]\n"
     "                 [-real_stats | +real_stats | -rs | +rs]\n"
     "                 [((-real_hist | -rh) rexpr) | +real_hist | +rh]\n"
     "                 [((-real_cum | -rc) rexpr) | +real_cum | +rc]\n"
     "                 [((-real_rcum | -rr) rexpr) | +real_rcum | +rr]\n"
     "                 [(-output | +output | -o | +o) ostring] [-lines | +lines]\n"
     "                 [-time | +time | -@ | +@]\n"
     "                 [-progress | -$ | ((+progress | +$) steps)]\n"},
    {"change", Parameters::use_change,
     "Change options:  [(-precision figures) | +precision] [(-fixed | +fixed) figures]\n"
     "                 [-confidence real] [-probability | +probability | -p | +p]\n"
     "                 [-percent | -%] [(-pscale expr1 expr2) | (+pscale expr)]\n"
     "                 [(-scale expr1 expr2) | (+scale expr)] [-lscale | +lscale]\n"
     "                 [(-fraction | +fraction) limit] [-odds | +odds | -d | +d]\n"
     "                 [-bayes expr1 expr2] [(-range | +range) expr1 expr2]\n"
     "                 [-nogaps | +nogaps | -ng | +ng] [-graph | +graph | -g | +g]\n"
     "                 [-log_graph | +log_graph | -lg | +lg]\n"
     "                 [(-graph_scale | +graph_scale) real]\n"
     "                 [(-lists_limit count) | (+lists_limit probability)]\n"
     "                 [-lformat] [+lformat] [-noexact | +noexact]\n"
     "                 [(-names | (+names list)) estring] [(-real_bin | -rb) rexpr]\n"
     "                 [-centre | -z] {(-real_mean | -rm) power} [-seconds | +seconds]\n"
     "                 [-epsilon real] [-iterations count] [-novoid | +novoid]\n"
     "                 [-sample_weights | (+sample_weights estring)] [-depth depth]\n"
     "                 [-noerrors | +noerrors | -ne | +ne] [-nowarnings | -nw]\n"},
    {"initial", Parameters::use_initial,
     "Initial options: [-noreset | +noreset] [-qnoreset | +qnoreset]\n"
     "                 [-rqnoreset | +rqnoreset] {-(c|C|s|S|r|R|f|F)digit expr}\n"
     "                 {(-(u|U|v|V|g|G)digit | -(c|C|r|R|s|S|u|U|v|V)digits) list}\n"
     "                 {-(b|B|x|X|m|M)digit rexpr} {-(y|Y|t|T|h|H)digit string}\n"
     "                 {+(b|B|c|C|u|U|y|Y)digit} {+(f|F|g|G|m|M|h|H)digit fstring}\n"
     "                 {-eval expr} {+eval list} [(-rq expr) | (+rq rlist))]\n"
     "                 [(-(q|Q) | (+(q|Q)pairs {expr (list | empty)})) (list | empty)]\n"},
    {"define", Parameters::use_define,
     "Define options:  {-define name entity} {+define name entity value}\n"
     "                 {-(c|s|u|b|y|r|v|x|t|f|g|m|h)define name}\n"
     "                 {+(c|s|u|b|y|r|v|x|t|f|g|m|h)define name value} {-<name> value}\n"},
    {"test", Parameters::use_test,
     "Test options:    [-echo] [-nooptimise | +nooptimise | -no | +no] [-nofold]\n"
     "                 [-nodebug] [-test | -x] [+test | +x] [-evaluations] [-weights]\n"
     "                 [-variables | +variables] [-array] [-rarray | +rarray]\n"
     "                 [-pool_info] [+pool_info] [-limits] [-random] [-parse | +parse]\n"
     "                 [-trace | +trace] [-parseopt] [-traceopt | +traceopt]\n"},
    {"short", Parameters::use_short,
     "Short options:\n"
     "  {-(-|+){([-|+](a|b|c|d|e|g|h|i|l|n|p|r|s|t|x|y|@))|([-](f|m|v|z|%|$))}}\n"},
    {"null", Parameters::use_null, "Null options:    {-- | +- | -!}\n"}};

constexpr const char* example_lines[] = {
    "Examples of use (substitute for tavrel and add quotes as needed): \n",
    "tavrel -exact -statistics sum(tail3(sort(4d6)))\n",
    "tavrel -exact +statistics -histogram sum(tail3(sorted4d6))\n",
    "tavrel -exact -cumulative -rcumulative -percent sum(tail3(sorted4d6))\n",
    "tavrel -exact -table +table 'sum(tail3(sorted4d6))\n",
    "tavrel -exact -probability -statistics count_diff(sorted9d6)==6\n",
    "tavrel -new -statistics -histogram sum_max(3,4d6) 10000000\n"};

// Writes each line as a text of its own, all in one block.
void write_line_block(std::span<const char* const> lines) {
  end_output_block(true);
  for (const char* line : lines) write_output(line);
  end_output_block(true);
}

void print_option_groups() {
  using namespace Parameters;
  end_output_block(true);
  if (use_keyword_list) {
    std::set<std::string> keywords;
    for (const Option_Group_Use& group : option_group_uses) keywords.emplace(group.keyword);
    write_name_list("", keywords);
  }
  for (const Option_Group_Use& group : option_group_uses) {
    if (use_all || group.wanted) write_output(group.text);
  }
  end_output_block(true);
}

}  // namespace

void print_banner() {
  using namespace Parameters;
  if (!version && !help && !size && !date && !use) return;
  print_header_once();
  if (version || help) {
    write_output_block("Tavrel: Investigation of probabilities by analysis and simulation.\nVersion " +
                std::string(program_version) + ". " + std::string(program_release_date) + ".\n");
  }
  if (size) {
    std::string text = "Compiled with integer size " + std::to_string(std::numeric_limits<std::uint64_t>::digits) + " bits";
    if (size_plus) text += " and maximum integer " + std::to_string(std::numeric_limits<std::int64_t>::max());
    write_output_block(text + ".\n");
  }
  if (date) {
    std::string text = "Program run";
    if (date_plus) text += " at " + time_string(0);
    write_output_block(text + " on " + date_string(0, rdate) + ".\n");
  }
  if (help) write_line_block(help_index_lines);
  if (help || (use && use_all)) {
    end_output_block(true);
    write_output("Program use:\n");
    write_output(program_use_text);
    end_output_block(true);
  }
  if (use) print_option_groups();
}

void print_option_listing() {
  using namespace Parameters;
  if (!options_pattern.empty()) {
    print_header_once();
    print_option_help(options_pattern);
  }
  if (options_plus) {
    print_header_once();
    print_other_option_help();
  }
}

void print_examples() {
  using namespace Parameters;
  if (!letters && !codes && !examples) return;
  print_header_once();
  if (letters) list_letters();
  if (codes) list_output_codes(codes_text);
  if (examples) write_line_block(example_lines);
}
