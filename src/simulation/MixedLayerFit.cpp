/*
 * Fits mixed-layer parameters to one or more patterns at once by weighted least squares with GSL.
 * FitMixedLayerJoint checks the input, lists the moving parameters as slots and runs Solve; the
 * solver calls Residuals, which turns its vector into a parameter set for each pattern and
 * simulates them all. ReadSolution then takes values, errors and profile factors from the
 * workspace. TProblem is the state these steps share, and it points to the caller's simulators,
 * observed counts and grid, which must outlive the call. FitMixedLayer is the same fit with one
 * pattern.
 */
#include "simulation/MixedLayerFit.h"

#include "simulation/GslSolver.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace dorvane {

namespace {

// The variance of a count is about the count itself, so its inverse is the weight: 400 counts
// weigh 0.0025. The floor of 1 keeps an empty point from getting an infinite weight.
double Weight(double counts) {
    return 1.0 / std::max(counts, 1.0);
}

// One parameter the solver moves: shared by every pattern (Diffractogram < 0) or one pattern's own.
struct TSlot {
    TFitParameter Parameter;
    int Diffractogram = -1;
};

// The solver works on x; each scale is taken relative to its start so that every x is of the
// order of one. The residuals are those of every pattern's range, one after the other.
struct TProblem {
    struct TPart {
        TMixedLayerSimulator* Sim;
        // Supplies the parameters that no slot moves; At copies it and overwrites the others.
        TMixedLayerParams Base;
        const std::vector<double>* Observed;
        // Size of one unit of x in the real scale: Set multiplies by it and Get divides by it.
        double ScaleUnit = 1.0;
        std::vector<double> Weights; // of the points of the range
    };
    std::vector<TPart> Parts;
    const TGrid& Grid;
    int First, Count;
    // Slot k is element k of x and row and column k of the covariance, so the order must not
    // change during a fit.
    std::vector<TSlot> Slots;
    // Scratch for one curve, shared by the parts and overwritten by the next Simulate. Index 0 is
    // grid point First.
    std::vector<double> Model;
    // Counts simulated patterns, not solver steps: one residual call on three patterns adds 3.
    int Evaluations = 0;

    // The solver knows no bounds and may try values outside a range, so they are clamped here
    // before the simulator sees them. Past a limit the curve no longer changes with that
    // parameter.
    static void Set(TMixedLayerParams& p, TFitParameter parameter, double v, double scaleUnit) {
        switch (parameter) {
        case TFitParameter::FractionA:
            // R2 stacks at least two A for every B, R3 three.
            p.FractionA = std::clamp(v, MinFractionA(p.Reichweite), 1.0);
            break;
        case TFitParameter::JunctionBB:
            p.JunctionBB = std::clamp(v, 0.0, 1.0);
            break;
        case TFitParameter::MeanLayers:
            p.Thickness.MeanLayers =
                std::clamp(v, double(p.Thickness.MinLayers), double(p.Thickness.MaxLayers));
            break;
        case TFitParameter::Scale:
            // With a scaleUnit of 250, v = 1.2 gives a scale of 300 and a negative v gives 0.
            p.Scale = std::max(v, 0.0) * scaleUnit;
            break;
        case TFitParameter::Background:
            // Left unclamped, so a fit may end with a negative background; AtLimit accordingly
            // never reports it.
            p.Background = v;
            break;
        case TFitParameter::D001A:
            p.A.D001 = std::clamp(v, D001Range.Min, D001Range.Max);
            break;
        case TFitParameter::D001B:
            p.B.D001 = std::clamp(v, D001Range.Min, D001Range.Max);
            break;
        }
    }

    // Set clamps to these same bounds, so a value pushed against one equals it exactly and needs
    // no tolerance. The bounds here and in Set must be changed together.
    static bool AtLimit(const TMixedLayerParams& p, TFitParameter parameter) {
        switch (parameter) {
        case TFitParameter::FractionA:
            return p.FractionA <= MinFractionA(p.Reichweite) || p.FractionA >= 1.0;
        case TFitParameter::JunctionBB:
            return p.JunctionBB <= 0.0 || p.JunctionBB >= 1.0;
        case TFitParameter::MeanLayers:
            return p.Thickness.MeanLayers <= p.Thickness.MinLayers ||
                   p.Thickness.MeanLayers >= p.Thickness.MaxLayers;
        case TFitParameter::Scale:
            return p.Scale <= 0.0;
        case TFitParameter::Background:
            return false;
        case TFitParameter::D001A:
            return p.A.D001 <= D001Range.Min || p.A.D001 >= D001Range.Max;
        case TFitParameter::D001B:
            return p.B.D001 <= D001Range.Min || p.B.D001 >= D001Range.Max;
        }
        return false;
    }

    // The inverse of Set inside the ranges. A scaleUnit of 1.0 returns the scale in real units, as
    // ReadSolution wants it for the result.
    static double Get(const TMixedLayerParams& p, TFitParameter parameter, double scaleUnit) {
        switch (parameter) {
        case TFitParameter::FractionA:
            return p.FractionA;
        case TFitParameter::JunctionBB:
            return p.JunctionBB;
        case TFitParameter::MeanLayers:
            return p.Thickness.MeanLayers;
        case TFitParameter::Scale:
            return p.Scale / scaleUnit;
        case TFitParameter::Background:
            return p.Background;
        case TFitParameter::D001A:
            return p.A.D001;
        case TFitParameter::D001B:
            return p.B.D001;
        }
        return 0.0;
    }

    // The parameters of pattern `part` at x, kept inside their ranges.
    TMixedLayerParams At(const gsl_vector* x, size_t part) const {
        // Starts from a fresh copy of Base, so nothing of an earlier trial x remains.
        TMixedLayerParams p = Parts[part].Base;
        for (size_t k = 0; k < Slots.size(); ++k)
            if (Slots[k].Diffractogram < 0 || size_t(Slots[k].Diffractogram) == part)
                Set(p, Slots[k].Parameter, gsl_vector_get(x, k), Parts[part].ScaleUnit);
        return p;
    }

    double Start(const TSlot& slot) const {
        // A shared slot reads part 0, since StartOf gave all patterns the first one's shared
        // values. A Scale slot starts at exactly 1, because SetScaleUnits made the unit equal to
        // the start.
        const TPart& part = Parts[slot.Diffractogram < 0 ? 0 : size_t(slot.Diffractogram)];
        return Get(part.Base, slot.Parameter, part.ScaleUnit);
    }

    // The weighted residuals of every part into f (when given); false on a value that is not
    // finite.
    bool Evaluate(const gsl_vector* x, gsl_vector* f) {
        for (size_t part = 0; part < Parts.size(); ++part) {
            const TPart& pt = Parts[part];
            pt.Sim->Simulate(At(x, part), Grid, First, Count, Model);
            ++Evaluations;
            for (int n = 0; n < Count; ++n) {
                const double y = (*pt.Observed)[First + n];
                // The root of the weight goes into the residual, so the plain sum of squares GSL
                // minimises is already the weighted one, and GSL is given no weights of its own.
                const double r = (Model[n] - y) * std::sqrt(pt.Weights[n]);
                // Stops at the first such value; Residuals turns it into GSL_EDOM, so the solver
                // does not step on from a NaN.
                if (!std::isfinite(r)) return false;
                // The patterns lie one after the other: with Count = 500, point 3 of the second
                // pattern is residual 503.
                gsl_vector_set(f, part * size_t(Count) + n, r);
            }
        }
        return true;
    }
};

// The callback GSL calls through Fdf.f; data is the TProblem pointer stored in Fdf.params.
int Residuals(const gsl_vector* x, void* data, gsl_vector* f) {
    return static_cast<TProblem*>(data)->Evaluate(x, f) ? GSL_SUCCESS : GSL_EDOM;
}

// One deleter with an overload for each GSL type, so that unique_ptr frees them on each return
// path of the fit.
struct TGslDeleter {
    void operator()(gsl_vector* v) const { gsl_vector_free(v); }
    void operator()(gsl_matrix* m) const { gsl_matrix_free(m); }
    void operator()(gsl_multifit_nlinear_workspace* w) const { gsl_multifit_nlinear_free(w); }
};

} // namespace

// Returns string literals that the caller must not free. A new TFitParameter also needs its case
// in Set, AtLimit and Get.
const char* FitParameterName(TFitParameter parameter) {
    switch (parameter) {
    case TFitParameter::FractionA:
        return "Fraction of A";
    case TFitParameter::MeanLayers:
        return "Mean layers";
    case TFitParameter::Scale:
        return "Scale";
    case TFitParameter::Background:
        return "Background";
    case TFitParameter::D001A:
        return "d001 of A";
    case TFitParameter::D001B:
        return "d001 of B";
    case TFitParameter::JunctionBB:
        return "P(BB)";
    }
    return "";
}

// observed is indexed from first, model from 0. For counts 100 and 400 against a model of 110 and
// 400, num is 0.01 * 100 = 1 and den is 100 + 400 = 500, so R is about 0.045. A range without
// counts gives 0 instead of a division by zero.
double WeightedProfileR(const std::vector<double>& observed, const std::vector<double>& model,
                        int first, int count) {
    double num = 0.0, den = 0.0;
    for (int n = 0; n < count; ++n) {
        const double y = observed[first + n];
        const double w = Weight(y);
        num += w * (y - model[n]) * (y - model[n]);
        den += w * y * y;
    }
    return den > 0.0 ? std::sqrt(num / den) : 0.0;
}

// Solves for the scale in one step, taking the curve as linear in it: with m simulated at scale 1
// and no background, num / den minimises the weighted squares of y - background - scale * m. With
// a background of 10, counts of 110 and 210 and m of 1 and 2, the result is 100.
double BestScale(TMixedLayerSimulator& sim, const TMixedLayerParams& params, const TGrid& grid,
                 const std::vector<double>& observed, int first, int count) {
    TMixedLayerParams unit = params;
    unit.Scale = 1.0;
    unit.Background = 0.0;
    std::vector<double> m;
    sim.Simulate(unit, grid, first, count, m);
    double num = 0.0, den = 0.0;
    for (int n = 0; n < int(m.size()); ++n) {
        const double y = observed[first + n];
        const double w = Weight(y);
        num += w * (y - params.Background) * m[n];
        den += w * m[n] * m[n];
    }
    const double scale = den > 0.0 ? num / den : params.Scale;
    // A curve of zeros, or a solution that is negative or not finite, leaves the caller's scale
    // unchanged.
    return std::isfinite(scale) && scale > 0.0 ? scale : params.Scale;
}

TMixedLayerParams JointDiffractogramParams(const TMixedLayerParams& first,
                                           const TMixedLayerParams& own) {
    TMixedLayerParams p = first;
    p.A.D001 = own.A.D001;
    // All of B is the pattern's own, while of A just D001 is; the other values of A come from the
    // first pattern.
    p.B = own.B;
    p.Scale = own.Scale;
    p.Background = own.Background;
    p.IrradiatedLength = own.IrradiatedLength;
    return p;
}

namespace {

// Each pattern's start (the shared values the first's), or why the patterns cannot be fitted.
std::string StartOf(const std::vector<TJointDiffractogram>& patterns, const TGrid& grid, int first,
                    int count, std::vector<TMixedLayerParams>& params) {
    // The starts are stored before any check, so on a refusal the result can still hold them.
    for (const TJointDiffractogram& pattern : patterns)
        params.push_back(params.empty()
                             ? pattern.Start
                             : JointDiffractogramParams(patterns.front().Start, pattern.Start));
    if (patterns.empty()) return "No pattern to fit";
    for (size_t i = 0; i < patterns.size(); ++i)
        if (const std::string problem = CheckParams(params[i], grid); !problem.empty())
            return patterns.size() > 1 ? "Pattern " + std::to_string(i + 1) + ": " + problem
                                       : problem;
    for (const TJointDiffractogram& pattern : patterns)
        if (!pattern.Sim || !pattern.Observed || int(pattern.Observed->size()) < first + count)
            return "The pattern has fewer points than the range";
    return {};
}

// The shared parameters first, then each pattern's own.
std::vector<TSlot> SlotsOf(const TMixedLayerParams& shared, size_t patterns,
                           const TJointFitOptions& options) {
    // With each option in effect, two patterns give 3 shared slots and 2 * 4 own ones, 11 in all.
    // ReadSolution tells the two kinds apart by position, so no shared slot may follow an own one.
    std::vector<TSlot> slots = {{TFitParameter::FractionA, -1}};
    // P(BB) is refined at Reichweite 1 and otherwise stays at its start value.
    if (options.RefineJunction && shared.Reichweite == 1)
        slots.push_back({TFitParameter::JunctionBB, -1});
    if (options.RefineMeanLayers && shared.Thickness.Mode == TThicknessMode::LogNormal)
        slots.push_back({TFitParameter::MeanLayers, -1});
    for (int i = 0; i < int(patterns); ++i) {
        slots.push_back({TFitParameter::Scale, i});
        slots.push_back({TFitParameter::Background, i});
        if (options.RefineD001) {
            slots.push_back({TFitParameter::D001A, i});
            slots.push_back({TFitParameter::D001B, i});
        }
    }
    return slots;
}

// Each pattern's scale unit from its start, or why the curve gives the solver nothing to follow.
std::string SetScaleUnits(TProblem& problem) {
    for (TProblem::TPart& part : problem.Parts) {
        // A zero scale would leave the solver no slope to follow.
        if (!(part.Base.Scale > 0.0))
            part.Base.Scale = BestScale(*part.Sim, part.Base, problem.Grid, *part.Observed,
                                        problem.First, problem.Count);
        // Written as a negated comparison so that a NaN is refused as well.
        if (!(part.Base.Scale > 0.0)) return "The simulated curve is zero over the range";
        part.ScaleUnit = part.Base.Scale;
    }
    return {};
}

// The GSL workspace keeps a pointer to Fdf from init on, so both live in one struct and it must
// not be moved during a fit.
struct TSolver {
    std::unique_ptr<gsl_multifit_nlinear_workspace, TGslDeleter> Work;
    std::unique_ptr<gsl_vector, TGslDeleter> X;
    gsl_multifit_nlinear_fdf Fdf{};
};

// Runs the solver from the start of every slot, in the two passes of the weights; the GSL
// status of the last. Iterations counts those of both passes.
int Solve(TProblem& problem, TSolver& solver, int maxIterations, int& iterations) {
    gsl_vector* x = solver.X.get();
    for (size_t k = 0; k < problem.Slots.size(); ++k)
        gsl_vector_set(x, k, problem.Start(problem.Slots[k]));
    // Weights from the counts make the fit read low by about a count per point (the larger
    // weight of the points that fell low); a second pass weights by the first pass's curve.
    for (TProblem::TPart& part : problem.Parts) {
        part.Weights.resize(problem.Count);
        for (int i = 0; i < problem.Count; ++i)
            part.Weights[i] = Weight((*part.Observed)[problem.First + i]);
    }
    int status = GSL_SUCCESS;
    // A first pass that fails or reaches the iteration limit ends the loop, so the second pass
    // starts just from a converged curve.
    for (int pass = 0; pass < 2 && status == GSL_SUCCESS; ++pass) {
        if (pass == 1) {
            // The position belongs to the workspace, which the next init resets; the copy in x
            // becomes the start of the second pass.
            gsl_vector_memcpy(x, gsl_multifit_nlinear_position(solver.Work.get()));
            for (size_t part = 0; part < problem.Parts.size(); ++part) {
                TProblem::TPart& pt = problem.Parts[part];
                pt.Sim->Simulate(problem.At(x, part), problem.Grid, problem.First, problem.Count,
                                 problem.Model);
                // Where the curve is 100, counts of 90 and 110 weighed 1/90 and 1/110 in the first
                // pass, which pulled the fit down. Now both weigh 0.01.
                for (int i = 0; i < problem.Count; ++i)
                    pt.Weights[i] = Weight(problem.Model[i]);
            }
        }
        // Init evaluates the residuals and the Jacobian at x, so it must follow the change of
        // weights; it also sets the iteration count back to zero.
        status = gsl_multifit_nlinear_init(x, &solver.Fdf, solver.Work.get());
        int info = 0;
        // The tolerances are for the step, the gradient and the residuals, in that order.
        // maxIterations holds for one pass, so the total can reach twice that.
        if (status == GSL_SUCCESS)
            status = gsl_multifit_nlinear_driver(maxIterations, 1e-8, 1e-8, 1e-8, nullptr, nullptr,
                                                 &info, solver.Work.get());
        iterations += static_cast<int>(gsl_multifit_nlinear_niter(solver.Work.get()));
    }
    return status;
}

// The solution's parameters, with the standard errors of the covariance scaled by the reduced
// χ², and each pattern's R_wp.
void ReadSolution(TProblem& problem, const TSolver& solver, size_t sharedCount, gsl_matrix* covar,
                  TJointFitResult& result) {
    const size_t n = size_t(problem.Count) * problem.Parts.size(), p = problem.Slots.size();
    // Points into the workspace and is valid only while the workspace lives and is not run again.
    const gsl_vector* best = gsl_multifit_nlinear_position(solver.Work.get());
    for (size_t part = 0; part < problem.Parts.size(); ++part)
        result.Params[part] = problem.At(best, part);
    const gsl_vector* f = gsl_multifit_nlinear_residual(solver.Work.get());
    double chi = 0.0;
    gsl_blas_ddot(f, f, &chi);
    // The residuals carry the weights of the last pass. Two patterns of 500 points with 11 slots
    // leave 1000 - 11 = 989 degrees of freedom; the caller's check on the range keeps this above
    // zero.
    result.ReducedChiSquare = chi / double(int(n) - int(p));
    // Gives the inverse of JᵀJ, whose diagonal holds the squared errors before scaling.
    gsl_multifit_nlinear_covar(gsl_multifit_nlinear_jac(solver.Work.get()), 0.0, covar);
    result.Own.resize(problem.Parts.size());
    for (size_t k = 0; k < p; ++k) {
        const TSlot& slot = problem.Slots[k];
        const size_t part = slot.Diffractogram < 0 ? 0 : size_t(slot.Diffractogram);
        // A diagonal element of 0.0004 with a reduced χ² of 2.25 gives an error of 0.03. The floor
        // at zero keeps rounding from putting a negative number under the root.
        double error =
            std::sqrt(std::max(gsl_matrix_get(covar, k, k), 0.0) * result.ReducedChiSquare);
        // The covariance is in units of x: an error of 0.03 with a unit of 250 is 7.5 in the real
        // scale.
        if (slot.Parameter == TFitParameter::Scale) error *= problem.Parts[part].ScaleUnit;
        const TRefinedValue value{slot.Parameter,
                                  TProblem::Get(result.Params[part], slot.Parameter, 1.0),
                                  std::isfinite(error) ? error : 0.0,
                                  TProblem::AtLimit(result.Params[part], slot.Parameter)};
        (k < sharedCount ? result.Shared : result.Own[part]).push_back(value);
    }
    // The sums run over all patterns, so RwpTotal is one pooled factor and not the mean of the
    // single ones. The weights come from the observed counts, as in WeightedProfileR, not from the
    // second pass.
    double num = 0.0, den = 0.0;
    const int first = problem.First, count = problem.Count;
    for (size_t part = 0; part < problem.Parts.size(); ++part) {
        const TProblem::TPart& pt = problem.Parts[part];
        // Simulated again because Model holds whichever curve was computed last.
        pt.Sim->Simulate(result.Params[part], problem.Grid, first, count, problem.Model);
        ++problem.Evaluations;
        for (int i = 0; i < count; ++i) {
            const double y = (*pt.Observed)[first + i];
            const double w = Weight(y);
            num += w * (y - problem.Model[i]) * (y - problem.Model[i]);
            den += w * y * y;
        }
        result.Rwp.push_back(WeightedProfileR(*pt.Observed, problem.Model, first, count));
    }
    result.RwpTotal = den > 0.0 ? std::sqrt(num / den) : 0.0;
}

} // namespace

TJointFitResult FitMixedLayerJoint(const std::vector<TJointDiffractogram>& patterns,
                                   const TGrid& grid, const TJointFitOptions& options) {
    TJointFitResult result;
    const int first = std::clamp(options.First, 0, grid.PointCount);
    // The range is cut to the grid: First = 900 and Count = 500 on 1000 points leave 100.
    const int count = std::clamp(options.Count, 0, grid.PointCount - first);
    result.Refusal = StartOf(patterns, grid, first, count, result.Params);
    if (!result.Refusal.empty()) return result;

    TProblem problem{{}, grid, first, count, {}, {}, 0};
    for (size_t i = 0; i < patterns.size(); ++i)
        problem.Parts.push_back({patterns[i].Sim, result.Params[i], patterns[i].Observed, 1.0, {}});
    problem.Slots = SlotsOf(result.Params.front(), patterns.size(), options);
    const size_t sharedCount = std::count_if(problem.Slots.begin(), problem.Slots.end(),
                                             [](const TSlot& s) { return s.Diffractogram < 0; });
    const size_t p = problem.Slots.size();
    const size_t n = size_t(count) * patterns.size();
    // The limit applies to the points of a single pattern, though p counts the slots of all: 11
    // slots need at least 13 points in the range.
    if (count < int(p) + 2) {
        result.Refusal = "Too few points in the range to fit";
        return result;
    }
    // Must come before Solve, whose start vector divides by the units set here.
    result.Refusal = SetScaleUnits(problem);
    if (!result.Refusal.empty()) return result;

    // A program that loads GSL on the first fit may find it missing.
    const TGslSolver& gsl = GslSolver();
    if (!gsl.Method) {
        result.Refusal = gsl.Missing;
        return result;
    }
    // GSL's default handler aborts the program; its errors come back as status codes instead.
    gsl_set_error_handler_off();
    TSolver solver;
    solver.Fdf.f = Residuals;
    solver.Fdf.df = nullptr; // forward differences
    solver.Fdf.fvv = nullptr;
    solver.Fdf.n = n;
    solver.Fdf.p = p;
    // The solver reaches the problem through this pointer, so problem must stay in place until
    // ReadSolution is done.
    solver.Fdf.params = &problem;
    gsl_multifit_nlinear_parameters settings = gsl_multifit_nlinear_default_parameters();
    settings.scale = gsl.Scale;
    solver.Work.reset(gsl_multifit_nlinear_alloc(gsl.Method, &settings, n, p));
    solver.X.reset(gsl_vector_alloc(p));
    std::unique_ptr<gsl_matrix, TGslDeleter> covar(gsl_matrix_alloc(p, p));
    if (!solver.Work || !solver.X || !covar) {
        result.Refusal = "Not enough memory for the fit";
        return result;
    }
    const int status = Solve(problem, solver, options.MaxIterations, result.Iterations);
    // Running out of iterations still gives a usable position: it is read out below with Converged
    // false. Other errors end in a refusal.
    if (status != GSL_SUCCESS && status != GSL_EMAXITER) {
        result.Refusal = std::string("The fit failed: ") + gsl_strerror(status);
        result.Evaluations = problem.Evaluations;
        return result;
    }
    result.Converged = status == GSL_SUCCESS;
    ReadSolution(problem, solver, sharedCount, covar.get(), result);
    result.Evaluations = problem.Evaluations;
    return result;
}

TFitResult FitMixedLayer(TMixedLayerSimulator& sim, const TMixedLayerParams& start,
                         const TGrid& grid, const std::vector<double>& observed,
                         const TFitOptions& options) {
    TJointFitOptions joint;
    joint.First = options.First;
    joint.Count = options.Count;
    joint.RefineMeanLayers = options.RefineMeanLayers;
    // The single fit keeps P(BB) at its start value.
    joint.RefineJunction = false;
    joint.RefineD001 = options.RefineD001;
    joint.MaxIterations = options.MaxIterations;
    const TJointFitResult fit = FitMixedLayerJoint({{&sim, start, &observed}}, grid, joint);
    TFitResult result;
    result.Refusal = fit.Refusal;
    result.Converged = fit.Converged;
    result.Params = fit.Params.empty() ? start : fit.Params.front();
    // Refined lists the shared parameters first and then the pattern's own, in slot order.
    result.Refined = fit.Shared;
    if (!fit.Own.empty())
        result.Refined.insert(result.Refined.end(), fit.Own.front().begin(), fit.Own.front().end());
    // A refused fit has no profile factor and reports 0, so callers must look at Refusal first.
    result.Rwp = fit.Rwp.empty() ? 0.0 : fit.Rwp.front();
    result.ReducedChiSquare = fit.ReducedChiSquare;
    result.Iterations = fit.Iterations;
    result.Evaluations = fit.Evaluations;
    return result;
}

} // namespace dorvane
