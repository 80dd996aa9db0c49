#pragma once
// Least-squares refinement of a mixed-layer simulation against a measured pattern over a range
// of its points, with GSL's trust-region nonlinear least squares (Levenberg-Marquardt). Each
// point is weighted by its counting statistics: 1 / max(counts, 1) in a first pass, then
// 1 / max(curve, 1) with the first pass's curve, which removes the low bias of the first.

#include "simulation/MixedLayerSimulation.h"

#include <string>
#include <vector>

namespace dorvane {

enum class TFitParameter { FractionA, MeanLayers, Scale, Background, D001A, D001B, JunctionBB };

const char* FitParameterName(TFitParameter parameter);

struct TFitOptions {
    int First = 0; // the points first … first + Count − 1 of the grid
    int Count = 0;
    bool RefineMeanLayers = true; // only with a log-normal thickness distribution
    bool RefineD001 = false;      // both kinds' d001 as well
    int MaxIterations = 200;
};

struct TRefinedValue {
    TFitParameter Parameter;
    double Value = 0.0;
    double StandardError = 0.0;
    // The value sits at an end of the range the fit keeps it in (a fraction of A of 3/4 with R3,
    // a P(BB) of 1, the most layers …); its standard error then says nothing.
    bool AtLimit = false;
};

struct TFitResult {
    // Empty when the fit ran; else why it could not (the parameters are then the start's).
    std::string Refusal;
    bool Converged = false; // the solver met its tolerances within MaxIterations
    TMixedLayerParams Params;
    std::vector<TRefinedValue> Refined;
    double Rwp = 0.0; // weighted profile R factor, √(Σ w(y−m)² / Σ w y²)
    double ReducedChiSquare = 0.0;
    int Iterations = 0;
    int Evaluations = 0; // simulations of the range
};

// The scale that fits the range best with everything else as given (linear least squares with
// the same weights); the start's scale when the curve is zero there.
double BestScale(TMixedLayerSimulator& sim, const TMixedLayerParams& params, const TGrid& grid,
                 const std::vector<double>& observed, int first, int count);

// Refines the fraction of A, the mean number of layers, the scale and the background (and
// optionally both d001) starting from start. observed holds the counts of every grid point.
// The standard errors are those of the covariance scaled by the reduced χ².
TFitResult FitMixedLayer(TMixedLayerSimulator& sim, const TMixedLayerParams& start,
                         const TGrid& grid, const std::vector<double>& observed,
                         const TFitOptions& options);

// Several patterns of one sample fitted together, for example the air-dried and the glycolated
// pattern: one stack of layers, seen with a different kind (or thickness) of layer B in each.
struct TJointDiffractogram {
    TMixedLayerSimulator* Sim = nullptr; // one per pattern, so that each keeps its layer factors
    // The pattern's own layer B, d001 of A, scale, background and irradiated length; the rest
    // (layer A's mineral, the fraction of A, the ordering, the thickness distribution, the
    // stacking unit, Lp and geometry) is the first pattern's.
    TMixedLayerParams Start;
    const std::vector<double>* Observed = nullptr; // counts of every grid point
};

struct TJointFitOptions {
    int First = 0; // the same range of points of every pattern
    int Count = 0;
    bool RefineMeanLayers = true; // only with a log-normal thickness distribution
    bool RefineJunction = true;   // P(BB), shared, with R1 only
    bool RefineD001 = false;      // both kinds' d001, each pattern its own
    int MaxIterations = 200;
};

struct TJointFitResult {
    std::string Refusal;
    bool Converged = false;
    std::vector<TMixedLayerParams> Params;       // of each pattern
    std::vector<TRefinedValue> Shared;           // fraction of A, P(BB), mean layers
    std::vector<std::vector<TRefinedValue>> Own; // of each pattern
    std::vector<double> Rwp;                     // of each pattern over the range
    double RwpTotal = 0.0;                       // over every pattern's points together
    double ReducedChiSquare = 0.0;
    int Iterations = 0;
    int Evaluations = 0; // simulations of the range of one pattern
};

// One weighted least-squares problem over the range of every pattern: the shared parameters
// and each pattern's scale and background (optionally its d001 values), weighted as
// FitMixedLayer weighs them. The shared values are taken from the first pattern's start.
TJointFitResult FitMixedLayerJoint(const std::vector<TJointDiffractogram>& patterns,
                                   const TGrid& grid, const TJointFitOptions& options);

// The parameters a pattern of a joint fit is simulated with: own's layer B, d001 of A, scale,
// background and irradiated length, and the rest from first.
TMixedLayerParams JointDiffractogramParams(const TMixedLayerParams& first,
                                           const TMixedLayerParams& own);

// R_wp of a curve against the observed counts over the range.
double WeightedProfileR(const std::vector<double>& observed, const std::vector<double>& model,
                        int first, int count);

} // namespace dorvane
