// Statistical functions: weighted moments from exact sums, confidence intervals, medians and
// modes, test texts and the regularised incomplete gamma ratios.
#include "statistics.h"

#include <cfloat>
#include <cmath>

#include "assertion.h"
#include "options.h"
#include "output_format.h"
#include "real_arithmetic.h"

namespace {

const double PI = 3.14159265358979323846;
const double EPSILON = 2.220446049250313e-16;

// a - b for two sums, exactly.
Multi_Word_Integer difference(const Multi_Word_Integer& a, Multi_Word_Integer b) {
  Multi_Word_Integer result = a;
  b.multiply_word(-1);
  result.subtract(b);
  return result;
}

// D = n*S2 - S1*S1, exactly, as a double.
double squared_deviation_sum(int64_t n, const Multi_Word_Integer& s1, const Multi_Word_Integer& s2) {
  Multi_Word_Integer scaled = s2;
  scaled.multiply_word(n);
  Multi_Word_Integer square = s1;
  square.multiply(s1);
  return difference(scaled, square).to_double();
}

double z_value() { return Parameters::confidence_z; }

// Agresti-Coull centre p and half-width e for m successes in a sample of size n with quantile z.
Interval agresti_coull(double n, double m, double z) {
  const double z2 = z * z;
  const double p = (m + z2 / 2) / (n + z2);
  const double e = z * std::sqrt(p * (1 - p) / (n + z2));
  return {p, e};
}

}  // namespace

double weighted_mean(int64_t n, const Multi_Word_Integer& s1) {
  return n == 0 ? 0 : s1.to_double() / static_cast<double>(n);
}

double weighted_std_dev(int64_t n, const Multi_Word_Integer& w2, const Multi_Word_Integer& s1,
                        const Multi_Word_Integer& s2) {
  if (Parameters::exact ? n <= 0 : n <= 1) return 0;
  const double d = squared_deviation_sum(n, s1, s2);
  const double count = static_cast<double>(n);
  double variance;
  if (Parameters::dependent) {
    Multi_Word_Integer square;
    square.add_square(n);
    variance = d / difference(square, w2).to_double();
  } else {
    variance = (d / count) / (Parameters::exact ? count : count - 1);
  }
  return variance > 0 ? std::sqrt(variance) : 0;
}

double std_dev_of_mean(int64_t n, const Multi_Word_Integer& w2, const Multi_Word_Integer& s1,
                       const Multi_Word_Integer& s2) {
  if (n < 2 || Parameters::exact) return 0;
  const double d = squared_deviation_sum(n, s1, s2);
  const double count = static_cast<double>(n);
  const double effective = Parameters::dependent ? count * count / w2.to_double() - 1 : count - 1;
  const double ratio = d / effective;
  return ratio > 0 ? std::sqrt(ratio) / count : 0;
}

Interval mean_interval(int64_t n, const Multi_Word_Integer& w2, const Multi_Word_Integer& s1,
                       const Multi_Word_Integer& s2) {
  return normal_interval(weighted_mean(n, s1), std_dev_of_mean(n, w2, s1, s2));
}

Interval normal_interval(double mean, double deviation) {
  const double z = z_value();
  return {mean - z * deviation, mean + z * deviation};
}

double ratio_or_zero(double count, double total) { return count == 0 ? 0 : total / count; }

Interval proportion_interval(int64_t n, int64_t s, int64_t k) {
  if (n == 0) return {0, 1};
  double size = static_cast<double>(n);
  double successes = static_cast<double>(s);
  if (Parameters::dependent) {
    size = s == 0 ? 0 : static_cast<double>(k) / static_cast<double>(s) * size;
    successes = static_cast<double>(k);
  }
  const Interval centre = agresti_coull(size, successes, z_value());
  return {std::max(0.0, centre.first - centre.second), std::min(1.0, centre.first + centre.second)};
}

double binomial_confidence_bound(double x, int64_t i, int64_t j, bool upper) {
  if (!(x > 0 && x < 1) || i <= 0 || j < 0 || j > i) throw std::runtime_error("Invalid confidence interval.");
  const Interval centre = agresti_coull(static_cast<double>(i), static_cast<double>(j), gauss_inverse_cdf((x + 1) / 2));
  return upper ? std::min(1.0, centre.first + centre.second) : std::max(0.0, centre.first - centre.second);
}

std::pair<int64_t, int64_t> middle_values(int64_t a, const Distribution& distribution) {
  const int64_t b = (a + 1) / 2;
  int64_t running = 0;
  for (auto entry = distribution.begin(); entry != distribution.end(); ++entry) {
    running += entry->second.weight;
    if (running < b) continue;
    const int64_t v = entry->first;
    auto next = std::next(entry);
    if (a % 2 != 0 || running > b || next == distribution.end()) return {v, v};
    return {v, next->first};
  }
  // Weights that do not reach the middle (only from inconsistent data): the greatest value.
  return distribution.empty() ? std::pair<int64_t, int64_t>{0, 0}
                              : std::pair{distribution.rbegin()->first, distribution.rbegin()->first};
}

Midpoint midpoint(int64_t low, int64_t high) {
  const uint64_t gap = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
  return {static_cast<int64_t>(static_cast<uint64_t>(low) + gap / 2), gap % 2 != 0};
}

int64_t collect_modes(const Distribution& distribution, std::vector<int64_t>& out) {
  int64_t best = 0;
  for (const auto& [value, totals] : distribution) {
    if (totals.weight > best) {
      out.clear();
      out.push_back(value);
      best = totals.weight;
    } else if (totals.weight == best) {
      out.push_back(value);
    }
  }
  return best;
}

std::string normal_test_level(double x) {
  const double p = std::erfc(std::fabs(x) / std::sqrt(2.0));
  if (p < 0.0001) return "Accept level " + real_to_marked_text(p, false);
  return "Rejected at " + real_to_marked_text((1 - p) * 100, false) + "% level";
}

std::string chi_squared_level(double degrees_of_freedom, double value) {
  const double q = incomplete_gamma_ratios(degrees_of_freedom / 2, value / 2).second;
  if (q <= 0.0001) return "Hypothesis accept level    = " + real_to_marked_text(q, false);
  return "Hypothesis rejection level = " + real_to_marked_text((1 - q) * 100, false) + "%";
}

bool serial_correlation_moments(int64_t n, const Multi_Word_Integer& t1, const Multi_Word_Integer& t2, double t3,
                                double t4, double& mean, double& deviation) {
  if (n <= 1) return false;
  const double count = static_cast<double>(n);
  Multi_Word_Integer t1_square = t1;
  t1_square.multiply(t1);
  mean = difference(t1_square, t2).to_double() / (count - 1);
  if (n == 2) return false;
  const double s1 = t1.to_double(), s2 = t2.to_double(), s1_square = t1_square.to_double();
  Multi_Word_Integer t2_square = t2;
  t2_square.multiply(t2);
  const double s2_square = t2_square.to_double();
  const double variance =
      (s2_square - t4) / (count - 1) +
      (s1_square * s1_square - 4 * s1_square * s2 + 4 * s1 * t3 + s2_square - 2 * t4) / ((count - 1) * (count - 2)) -
      mean * mean;
  if (!(variance > 0)) {
    deviation = 0;
    return false;
  }
  deviation = std::sqrt(variance);
  return true;
}

// ---- Incomplete gamma ratios ------------------------------------------------------------------

namespace {

// log(1 + f) - f without cancellation for small f.
double lnec(double f) {
  if (f <= -1) return -DBL_MAX;
  if (f < -0.7 || f > 1.36) return std::log1p(f) - f;
  if (std::fabs(f) < EPSILON) return -f * f / 2;
  // log(1 + f) = 2 atanh(u) with u = f / (2 + f); 2u - f = -f*f / (2 + f) exactly.
  const double u = f / (2 + f);
  const double u2 = u * u;
  double power = u * u2, series = 0;
  for (int k = 3; k < 200; k += 2) {
    const double term = power / k;
    series += term;
    if (std::fabs(term) < EPSILON * std::fabs(series)) break;
    power *= u2;
  }
  return -f * f / (2 + f) + 2 * series;
}

// exp(y*y) erfc(y) for y >= 0.
double erfcx(double y) {
  if (y < 6) return std::exp(y * y) * std::erfc(y);
  // Asymptotic series 1/(y sqrt(pi)) (1 - 1/(2y^2) + 3/(2y^2)^2 - ...), stopped at its smallest term.
  const double w = 1 / (2 * y * y);
  double term = 1, sum = 1;
  for (int k = 1; k < 60; ++k) {
    const double next = -term * (2 * k - 1) * w;
    if (std::fabs(next) >= std::fabs(term)) break;
    term = next;
    sum += term;
    if (std::fabs(term) < EPSILON * sum) break;
  }
  return sum / (y * std::sqrt(PI));
}

// Coefficients d[k][j] of Temme's series: sum over k of a^-k sum over j of d[k][j] eta^j.
const double TEMME_COEFFICIENTS[12][26] = {
    {-0.3333333333333333,     0.08333333333333333,    -0.014814814814814815,   0.0011574074074074073,
     0.0003527336860670194,   -0.0001787551440329218, 3.919263178522438e-05,   -2.185448510679992e-06,
     -1.85406221071516e-06,   8.296711340953087e-07,  -1.7665952736826078e-07, 6.707853543401498e-09,
     1.0261809784240309e-08,  -4.382036018453353e-09, 9.14769958223679e-10,    -2.5514193994946248e-11,
     -5.830772132550426e-11,  2.4361948020667415e-11, -5.0276692801141755e-12, 1.1004392031956135e-13,
     3.371763262400985e-13,   -1.392388722418162e-13, 2.8534893807047445e-14,  -5.139111834242572e-16,
     -1.9752288294349442e-15, 8.099521156704561e-16},
    {-0.001851851851851852,   -0.003472222222222222,   0.0026455026455026454,   -0.0009902263374485596,
     0.00020576131687242798,  -4.018775720164609e-07,  -1.8098550334489977e-05, 7.64916091608111e-06,
     -1.6120900894563446e-06, 4.647127802807434e-09,   1.378633446915721e-07,   -5.752545603517705e-08,
     1.1951628599778148e-08,  -1.7543241719747647e-11, -1.0091543710600413e-09, 4.162792991842583e-10,
     -8.56390702649298e-11,   6.067215101604758e-14,   7.1624989648114856e-12,  -2.933186643771437e-12,
     5.996696365683689e-13,   -2.1671786527323313e-16, -4.978339972369262e-14,  2.0291628823713425e-14,
     -4.13125571381061e-15,   8.286516239883097e-19},
    {0.004133597883597883,    -0.0026813271604938273,  0.0007716049382716049,   2.0093878600823047e-06,
     -0.0001073665322636516,  5.2923448829120125e-05,  -1.2760635188618728e-05, 3.423578734096138e-08,
     1.3721957309062934e-06,  -6.298992138380055e-07,  1.4280614206064242e-07,  -2.0477098421990866e-10,
     -1.409252991086752e-08,  6.228974084922022e-09,   -1.3670488396617114e-09, 9.428356159014678e-13,
     1.2872252400089318e-10,  -5.5645956134363323e-11, 1.197593554636698e-11,   -4.1689782251838634e-15,
     -1.0940640427884595e-12, 4.662239946390136e-13,   -9.905105763906907e-14,  1.8931876768373515e-17,
     8.859221872591127e-15,   -3.737820398046405e-15},
    {0.0006494341563786008,   0.00022947209362139917,  -0.0004691894943952557,  0.00026772063206283885,
     -7.561801671883977e-05,  -2.396505113867297e-07,  1.1082654115347302e-05,  -5.6749528269915965e-06,
     1.4230900732435883e-06,  -2.7861080291528143e-11, -1.6958404091930278e-07, 8.099464905388083e-08,
     -1.9111168485973655e-08, 2.3928620439808118e-12,  2.0620131815488797e-09,  -9.460496661855133e-10,
     2.1541049775774907e-10,  -1.388823336813903e-14,  -2.1894761681963938e-11, 9.790998951171684e-12,
     -2.178219188018096e-12,  6.208819573407901e-17,   2.126978363279737e-13,   -9.344688791517433e-14,
     2.045367122678285e-14,   -2.58260790403495e-19},
    {-0.0008618882909167117,  0.0007840392217200666,   -0.0002990724803031902, -1.4638452578843418e-06,
     6.641498215465122e-05,   -3.968365047179435e-05,  1.1375726970678419e-05, 2.507497226237533e-10,
     -1.6954149536558305e-06, 8.907507532205309e-07,   -2.292934834000805e-07, 2.956794137544049e-11,
     2.8865829742708783e-08,  -1.4189739437803219e-08, 3.4463580499464896e-09, -2.3024517174528067e-13,
     -3.9409233028046403e-10, 1.86023389685045e-10,    -4.356323005056618e-11, 1.278600101629623e-15,
     4.67927502665792e-12,    -2.149246470613483e-12,  4.908815614809652e-13,  -6.33859148489156e-18,
     -5.045332069080094e-14,  2.2722958222901286e-14},
    {-0.00033679855336635813, -6.972813758365857e-05,  0.0002772753244959392,   -0.00019932570516188847,
     6.797780477937208e-05,   1.419062920643967e-07,   -1.3594048189768693e-05, 8.018470256334202e-06,
     -2.291481176508095e-06,  -3.252473551298454e-10,  3.4652846491085265e-07,  -1.8447187191171344e-07,
     4.8240967037894184e-08,  -1.7989466721743514e-14, -6.306194500013523e-09,  3.162417628774568e-09,
     -7.840924253697429e-10,  5.192679165254041e-15,   9.358944242306784e-11,   -4.513426216163278e-11,
     1.0799129993116828e-11,  -3.661886712685252e-17,  -1.210902069055155e-12,  5.680743584990564e-13,
     -1.3249659916340829e-13, 1.8987240764284076e-19},
    {0.0005313079364639922,   -0.0005921664373536939,  0.0002708782096718045,   7.902353232660328e-07,
     -8.153969367561969e-05,  5.61168275310625e-05,    -1.8329116582843375e-05, -3.0796134506033047e-09,
     3.465155368803609e-06,   -2.0291327396058603e-06, 5.788792863149004e-07,   2.338630673826657e-13,
     -8.828600746330484e-08,  4.7435958880408125e-08,  -1.2545415020710383e-08, 8.649648858010293e-14,
     1.6846058979264062e-09,  -8.575492823577594e-10,  2.1598224929232125e-10,  -7.613230520476153e-16,
     -2.6639822008536144e-11, 1.3065700536611057e-11,  -3.1799163902367977e-12, 4.710976121367431e-18,
     3.6902800842763465e-13,  -1.7612674046201426e-13},
    {0.00034436760689237765,  5.171790908260592e-05,   -0.00033493161081142234, 0.0002812695154763237,
     -0.00010976582244684731, -1.2741009095484485e-07, 2.7744451511563645e-05,  -1.8263488805711332e-05,
     5.7876949497350525e-06,  4.93875893393627e-10,    -1.0595367014026043e-06, 6.166714376110408e-07,
     -1.7562973359060463e-07, -1.297447328701544e-12,  2.695423606288966e-08,   -1.4578352908731272e-08,
     3.887645959386175e-09,   -3.881002251019412e-17,  -5.327994173877286e-10,  2.7437977643314844e-10,
     -6.995796092070568e-11,  2.589986387486848e-17,   8.856689099669639e-12,   -4.403168815871311e-12,
     1.0865561947091654e-12,  -2.0467988447416678e-19},
    {-0.0006526239185953094,  0.0008394987206720873,   -0.000438297098541721,   -6.969091458420552e-07,
     0.00016644846642067547,  -0.00012783517679769218, 4.629953263691304e-05,   4.557909867922708e-09,
     -1.0595271125805195e-05, 6.783342904865167e-06,   -2.1075476666258803e-06, -1.7213731432817144e-11,
     3.773587741611098e-07,   -2.1867506700122867e-07, 6.220228804018927e-08,   6.597703826733e-16,
     -9.590386497425686e-09,  5.213214492280807e-09,   -1.3991589583935709e-09, 5.382058999060575e-16,
     1.9484714275467745e-10,  -1.0127287556389682e-10, 2.6077347197254926e-11,  -5.090418699993299e-18,
     -3.3721464474854593e-12, 1.6953089140808568e-12},
    {-0.0005967612901927463,  -7.204895416020011e-05,  0.0006782308837667328,  -0.0006401475260262758,
     0.00027750107634328704,  1.819700838046515e-07,   -8.479507117068503e-05, 6.105192082501531e-05,
     -2.1073920183404862e-05, -8.858589014125599e-10,  4.5284535953805374e-06, -2.8427815022504407e-06,
     8.708234177864641e-07,   3.6886101871706966e-12,  -1.534469519070206e-07, 8.862466778790695e-08,
     -2.5184812301826817e-08, -1.0225912098215092e-14, 3.896947075815478e-09,  -2.1267304792235634e-09,
     5.737013552805138e-10,   -1.8877498501697116e-19, -8.093153869465787e-11, 4.23827232834492e-11,
     -1.1002224534207725e-11, 2.3327607706802836e-19},
    {0.0013324454494800656,   -0.0019144384985654776, 0.0011089369134596636,   9.9324041226423e-07,
     -0.0005087450129309319,  0.00042735056665392886, -0.00016858853767910798, -8.1301893922785e-09,
     4.5284402370562144e-05,  -3.127053674781734e-05, 1.044986828530338e-05,   4.8435226265680926e-11,
     -2.148256587345626e-06,  1.329369701097492e-06,  -4.029569309210103e-07,  -1.756787766632329e-13,
     7.014504316366825e-08,   -4.040787734999483e-08, 1.1474026743371964e-08,  3.964274685356394e-18,
     -1.7804938269892715e-09, 9.748026254873165e-10,  -2.6405338676507616e-10, 5.79487516340376e-18,
     3.764774955354384e-11,   -1.983951296757828e-11},
    {0.001579727660730835,   0.00016251626278391583,  -0.0020633421035543276,  0.00213896861856891,
     -0.0010108559391263003, -3.99127055299192e-07,   0.0003623502508476469,   -0.00028143901463712157,
     0.00010449513336495887, 2.12114184918303e-09,    -2.5779417251947842e-05, 1.7281818956040464e-05,
     -5.641377387290428e-06, -1.1024320105776174e-11, 1.1223224418895174e-06,  -6.869339637952674e-07,
     2.0653236975414888e-07, 4.6714772409838506e-14,  -3.5609886164949055e-08, 2.0470855345905963e-08,
     -5.809173863328336e-09, -1.3328212875828647e-16, 9.035460439133513e-10,   -4.959878251733084e-10,
     1.3481607129399748e-10, -1.670378498659395e-21},
};

double temme_series(double eta, double a) {
  double total = 0, inverse_power = 1;
  for (const auto& row : TEMME_COEFFICIENTS) {
    double polynomial = 0;
    for (int j = 25; j >= 0; --j) polynomial = polynomial * eta + row[j];
    const double term = polynomial * inverse_power;
    total += term;
    if (std::fabs(term) < EPSILON * std::fabs(total) * 1e-2) break;
    inverse_power /= a;
  }
  return total;
}

// The smaller of P and Q by Temme's uniform expansion (a > 25, |f| < 0.2).
double temme_expansion(double a, double x, double g, double dp) {
  const double y = std::sqrt(-a * g);
  const double eta = std::copysign(std::sqrt(-2 * g), x - a);
  const double sign = x >= a ? 1 : -1;
  const double star = gamma_star(a);
  return dp * star * (erfcx(y) * std::sqrt(2 * PI * a) / 2 + sign * temme_series(eta, a));
}

// Q for x < 1 and small a, from 1/Gamma(1 + a) - 1.
double gamma_q_series(double a, double x) {
  const double log_x = std::log(x);
  const double x_power = std::exp(a * log_x);
  const double reciprocal_minus_one = std::expm1(-std::lgamma(1 + a));
  // sum over n >= 1 of (-x)^n / (n! (a + n))
  double term = 1, sum = 0;
  for (int n = 1; n < 1000; ++n) {
    term *= -x / n;
    const double part = term / (a + n);
    sum += part;
    if (std::fabs(part) < EPSILON * std::fabs(sum)) break;
  }
  return -std::expm1(a * log_x) - x_power * reciprocal_minus_one - x_power * (1 + reciprocal_minus_one) * a * sum;
}

// Q for x >= 1 by its continued fraction (modified Lentz), times a * dp = x^a e^-x / Gamma(a).
double gamma_q_fraction(double a, double x, double dp) {
  const double tiny = 1e-300;
  double b = x + 1 - a;
  double c = 1 / tiny;
  double d = 1 / b;
  double h = d;
  for (int i = 1; i < 100000; ++i) {
    const double an = -i * (i - a);
    b += 2;
    d = an * d + b;
    if (std::fabs(d) < tiny) d = tiny;
    c = b + an / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1) < EPSILON) break;
  }
  return a * dp * h;
}

}  // namespace

double gamma_star(double x) {
  if (x <= DBL_MIN) return 2.6744707353778563e153;
  if (x > 4503599627370496.0) return 1;
  if (x >= 12) {
    // Stirling's series for log gamma_star.
    const double r = 1 / x, r2 = r * r;
    const double series =
        r *
        (1.0 / 12 +
         r2 * (-1.0 / 360 +
               r2 * (1.0 / 1260 + r2 * (-1.0 / 1680 + r2 * (1.0 / 1188 + r2 * (-691.0 / 360360 + r2 * (1.0 / 156)))))));
    return std::exp(series);
  }
  if (x >= 1) return std::tgamma(x) / (std::sqrt(2 * PI / x) * std::pow(x / std::exp(1.0), x));
  return gamma_star(1 + x) * std::sqrt(1 + 1 / x) * std::exp(x * std::log1p(1 / x) - 1);
}

std::pair<double, double> incomplete_gamma_ratios(double a, double x) {
  if (a == 0 && x == 0) return {0.5, 0.5};
  if (a == 0) return {1, 0};
  if (x == 0) return {0, 1};
  if (!(a > 0 && x > 0)) return {0, 1};
  const double f = (x - a) / a;
  // Far below a, 1 + f loses digits of x / a; the logarithm of the ratio itself keeps them.
  const double g = f > -1 && f < -0.7 ? std::log(x / a) - f : lnec(f);
  const double exponent = a * g - std::log(2 * PI * a) / 2;
  const double dp = std::exp(exponent) / gamma_star(a);
  if (exponent < -708.3964185322641 || dp < DBL_MIN) return a > x ? std::pair(0.0, 1.0) : std::pair(1.0, 0.0);
  if (a > 25 && std::fabs(f) < 0.2) {
    const double smaller = temme_expansion(a, x, g, dp);
    return x >= a ? std::pair(1 - smaller, smaller) : std::pair(smaller, 1 - smaller);
  }
  const double alfa = x > 0.25 ? x + 0.25 : x >= DBL_MIN ? -0.6931 / std::log(x) : 0.0009784069792956366;
  if (a > alfa) {
    double term = 1, sum = 1;
    for (int k = 1; k < 100000; ++k) {
      term *= x / (a + k);
      sum += term;
      if (term < EPSILON * sum) break;
    }
    const double p = dp * sum;
    return {p, 1 - p};
  }
  const double q = x < 1 ? gamma_q_series(a, x) : gamma_q_fraction(a, x, dp);
  return {1 - q, q};
}
