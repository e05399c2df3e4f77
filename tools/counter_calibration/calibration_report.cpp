/*
 * Scores a setting estimator against a baseline and checks whether its stated probabilities come
 * true. Judge sorts each day into one of three bands by its game count. For each day it adds the
 * log score, the Brier score and their gains to GroupedRatio sums keyed by the day's group, and it
 * drops each setting's probability into a tenth bin. ReportText then reads the bands, merges
 * sparse bins through Bins, and prints each figure with its interval.
 */
#include "tools/counter_calibration/calibration_report.h"

#include <algorithm>
#include <cmath>

#include "tools/sim/sim_run.h"

namespace {
// The 97.5 % point of the standard normal, so that HalfWidth spans a two-sided 95 % interval.
constexpr double kZ = 1.959964;
}  // namespace

void GroupedRatio::Add(int group, double numerator, double denominator) {
  // A linear search, so one group's numerator and denominator always share an index in a_ and b_.
  const auto it = std::find(groups_.begin(), groups_.end(), group);
  if (it == groups_.end()) {
    groups_.push_back(group);
    a_.push_back(numerator);
    b_.push_back(denominator);
    return;
  }
  const auto i = static_cast<size_t>(it - groups_.begin());
  a_[i] += numerator;
  b_[i] += denominator;
}

double GroupedRatio::Denominator() const {
  double b = 0;
  for (double v : b_) b += v;
  return b;
}

double GroupedRatio::Value() const {
  double a = 0;
  for (double v : a_) a += v;
  const double b = Denominator();
  return b > 0 ? a / b : NAN;
}

double GroupedRatio::HalfWidth() const {
  // Worked example: sums a=(3,1) and b=(4,4) give r=0.5 and strays 1+1=2. The result is
  // 1.96·√(2·2)/8 ≈ 0.49.
  const double g = static_cast<double>(groups_.size()), r = Value(), b = Denominator();
  // One group leaves no spread between groups to measure, so there is no interval.
  if (g < 2 || !(b > 0)) return NAN;
  double strays = 0;
  for (size_t i = 0; i < a_.size(); ++i) strays += (a_[i] - r * b_[i]) * (a_[i] - r * b_[i]);
  return kZ * std::sqrt(g / (g - 1) * strays) / b;
}

void GroupedRatio::Merge(const GroupedRatio& other) {
  // Shared groups add into one entry rather than being counted twice as independent.
  for (size_t i = 0; i < other.groups_.size(); ++i) Add(other.groups_[i], other.a_[i], other.b_[i]);
}

std::vector<BandReport::Bin> BandReport::Bins() const {
  std::vector<Bin> bins;
  // Empty bins are dropped, so a merged bin's from..to can span tenths that held nothing.
  for (int b = 0; b < kBins; ++b)
    if (observed[b].Denominator() > 0) bins.push_back({b, b + 1, observed[b], predicted[b]});
  const auto size = [&](size_t i) { return bins[i].observed.Denominator(); };
  // The sparsest bin joins its sparser neighbour, until none is short.
  while (bins.size() > 1) {
    size_t i = 0;
    for (size_t j = 1; j < bins.size(); ++j)
      if (size(j) < size(i)) i = j;
    if (size(i) >= kLeastPredictions) break;
    // The first bin can only merge right. The last, or one whose left neighbour is no larger,
    // merges left. Worked example: sizes 50, 900, 30 become 50, 930 and then 980.
    const size_t into = i == 0 ? 1 : i + 1 == bins.size() || size(i - 1) <= size(i + 1) ? i - 1 : i + 1;
    // Keeping the lower index and erasing the higher one keeps the bins in order.
    Bin& keep = bins[std::min(i, into)];
    const Bin& gone = bins[std::max(i, into)];
    keep.to = gone.to;
    keep.observed.Merge(gone.observed);
    keep.predicted += gone.predicted;
    bins.erase(bins.begin() + static_cast<long>(std::max(i, into)));
  }
  return bins;
}

std::vector<BandReport> Judge(const std::vector<PlayedDay>& days, const Estimator& estimate) {
  std::vector<BandReport> bands(3);
  bands[0].name = "up to 1,000 games";
  bands[1].name = "1,001 to 3,999 games";
  bands[2].name = "4,000 games and more";
  for (const PlayedDay& d : days) {
    // A day of exactly 1,000 games falls in the first band and one of 4,000 in the third.
    BandReport& band = bands[d.day.games <= 1000 ? 0 : d.day.games < 4000 ? 1 : 2];
    const Judged j = estimate(d);
    const SettingOdds &p = j.estimate, &prior = j.baseline;
    const int truth = j.truth - 1, g = d.group;
    ++band.days;
    // The floor turns a zero probability into about −690.8, so a band's mean never becomes −∞.
    const double log = std::log(std::max(p[truth], 1e-300)), priorLog = std::log(std::max(prior[truth], 1e-300));
    // A denominator of 1 per day makes each ratio a mean per day, with intervals between groups.
    band.logScore.Add(g, log, 1);
    band.priorLogScore.Add(g, priorLog, 1);
    band.logGain.Add(g, log - priorLog, 1);
    double brier = 0, priorBrier = 0;
    for (size_t s = 0; s < p.size(); ++s) {
      const double hit = static_cast<int>(s) == truth ? 1 : 0;
      brier += (p[s] - hit) * (p[s] - hit);
      priorBrier += (prior[s] - hit) * (prior[s] - hit);
      // p=1.0 would give bin 10 and is clamped into the last bin. p=0.37 falls in bin 3.
      const int bin = std::min(BandReport::kBins - 1, static_cast<int>(p[s] * BandReport::kBins));
      band.observed[bin].Add(g, hit, 1);
      band.predicted[bin] += p[s];
    }
    band.brier.Add(g, brier, 1);
    band.priorBrier.Add(g, priorBrier, 1);
    band.brierGain.Add(g, priorBrier - brier, 1);
  }
  return bands;
}

namespace {
std::string WithHalf(const GroupedRatio& r, const char* format) {
  return Formatted(format, r.Value()) + " ±" + Formatted(format, r.HalfWidth());
}
}  // namespace

std::string ReportText(const std::vector<BandReport>& bands, const char* baseline) {
  std::string out;
  for (const BandReport& b : bands) {
    // Bands that got no days are left out of the text altogether.
    if (b.days == 0) continue;
    out += Formatted("\n%s: %d days\n", b.name.c_str(), b.days);
    out += "  log score  " + WithHalf(b.logScore, "%.4f") + Formatted("   %s %.4f", baseline, b.priorLogScore.Value()) +
           "   gain " + WithHalf(b.logGain, "%.4f") + "\n";
    out += "  Brier      " + WithHalf(b.brier, "%.4f") + Formatted("   %s %.4f", baseline, b.priorBrier.Value()) +
           "   gain " + WithHalf(b.brierGain, "%.4f") + "\n";
    out += "  bin        predictions  predicted  observed (95 % interval)\n";
    bool within = true;
    for (const BandReport::Bin& bin : b.Bins()) {
      const GroupedRatio& o = bin.observed;
      const double n = o.Denominator();
      // The mean probability given in the bin, set against the share of those predictions that
      // came true.
      const double predicted = bin.predicted / n, seen = o.Value(), half = o.HalfWidth();
      const bool close = std::fabs(predicted - seen) <= 0.05;
      within = within && close;
      // The interval is clipped to 0..1 for printing only. The 5-point test uses the unclipped
      // values.
      out += Formatted("  %.1f-%.1f  %11.0f  %9.3f  %8.3f (%.3f-%.3f)  %s\n", bin.from / 10.0, bin.to / 10.0, n,
                       predicted, seen, std::max(0.0, seen - half), std::min(1.0, seen + half),
                       close ? "within 5 points" : "OFF by more than 5 points");
    }
    out += within ? "  every bin within 5 points\n" : "  NOT every bin within 5 points\n";
  }
  return out;
}
