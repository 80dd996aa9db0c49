#pragma once
// Least-squares refinement of a mixed-layer simulation against a measured pattern over a range
// of its points, with GSL's trust-region nonlinear least squares (Levenberg-Marquardt). Each
// point is weighted by its counting statistics: 1 / max(counts, 1) in a first pass, then
// 1 / max(curve, 1) with the first pass's curve, which removes the low bias of the first.

#include "methods/MixedLayerSimulation.h"

#include <string>
#include <vector>

namespace dorvane {

enum class TFitParameter { FractionA, MeanLayers, Scale, Background, D001A, D001B };

const char* FitParameterName(TFitParameter parameter);

struct TFitOptions {
    int First = 0;               // the points first … first + Count − 1 of the grid
    int Count = 0;
    bool RefineMeanLayers = true; // only with a log-normal thickness distribution
    bool RefineD001 = false;      // both kinds' d001 as well
    int MaxIterations = 200;
};

struct TRefinedValue {
    TFitParameter Parameter;
    double Value = 0.0;
    double StandardError = 0.0;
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

// R_wp of a curve against the observed counts over the range.
double WeightedProfileR(const std::vector<double>& observed, const std::vector<double>& model,
                        int first, int count);

} // namespace dorvane
