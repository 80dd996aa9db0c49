#pragma once
// The solver the mixed-layer fit hands to GSL. GSL names its trust-region method and its
// scaling by variables; a program that loads the library on the first fit (src/app/LazyGsl.cpp)
// looks them up then, and gets none when the library cannot be loaded. GslSolver.cpp gives a
// program linked with the library the variables themselves.

#include <gsl/gsl_multifit_nlinear.h>

#include <string>

namespace dorvane {

struct TGslSolver {
    const gsl_multifit_nlinear_type* Method = nullptr; // null: the library is not there
    const gsl_multifit_nlinear_scale* Scale = nullptr;
    std::string Missing; // why not, for the user, when Method is null
};

const TGslSolver& GslSolver();

} // namespace dorvane
