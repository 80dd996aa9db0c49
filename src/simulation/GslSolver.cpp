// A program linked with GSL: the library's own variables. A program that defines GslSolver()
// itself (LazyGsl.cpp) never takes this file from the core library.

#include "simulation/GslSolver.h"

namespace dorvane {

const TGslSolver& GslSolver() {
    static const TGslSolver solver{gsl_multifit_nlinear_trust, gsl_multifit_nlinear_scale_more, {}};
    return solver;
}

} // namespace dorvane
