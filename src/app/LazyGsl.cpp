// GSL for the programs: the library (and its BLAS) is loaded on the first mixed-layer fit
// instead of at every start. The programs are linked with --as-needed and without the library,
// so these definitions stand in for the library's functions the fit calls; each calls the
// library's own, looked up once. A GSL function the fit calls and this file lacks fails the
// link of the programs. GSL names the fit's method and scaling by variables, which no
// definition here may stand in for: GslSolver() looks them up. Without the library GslSolver()
// says why, and the fit refuses with that.

#include "simulation/GslSolver.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include "app/LazyLibrary.h"

#include <cmath>

namespace {

using dorvane::lazy::TLibrary;

const TLibrary& Library() {
    static const TLibrary library = dorvane::lazy::OpenLibrary(DORVANE_LIBGSL_SONAME);
    return library;
}

void* Symbol(const char* name) {
    return dorvane::lazy::Symbol(Library(), name);
}

template <class F> F* Resolve(F* f, const char* name) {
    return dorvane::lazy::Resolve(Library(), f, name);
}

// The value of one of the library's pointer variables, null without the library.
template <class T> const T* Variable(const char* name) {
    const void* address = Symbol(name);
    return address ? *static_cast<const T* const*>(address) : nullptr;
}

} // namespace

namespace dorvane {

const TGslSolver& GslSolver() {
    static const TGslSolver solver = [] {
        TGslSolver found;
        found.Method = Variable<gsl_multifit_nlinear_type>("gsl_multifit_nlinear_trust");
        found.Scale = Variable<gsl_multifit_nlinear_scale>("gsl_multifit_nlinear_scale_more");
        if (!found.Method || !found.Scale) {
            found.Method = nullptr;
            found.Missing = "The fit needs the GNU Scientific Library (" DORVANE_LIBGSL_SONAME
                            "), which cannot be loaded";
            if (!Library().Error.empty()) found.Missing += ": " + Library().Error;
            found.Missing += ". Install it (package " DORVANE_LIBGSL_PACKAGE ") to fit.";
        }
        return found;
    }();
    return solver;
}

} // namespace dorvane

// The function of the library named like the one defined here: found once, null without it.
#define DORVANE_REAL(name) static auto* const real = Resolve(&name, #name)

// The fit asks GslSolver() first and calls none of these without the library; should one be
// called anyway, it fails as the library reports a failure, without calling through null.
extern "C" {

gsl_error_handler_t* gsl_set_error_handler_off(void) {
    DORVANE_REAL(gsl_set_error_handler_off);
    return real ? real() : nullptr;
}

const char* gsl_strerror(const int gsl_errno) {
    DORVANE_REAL(gsl_strerror);
    return real ? real(gsl_errno) : "the GNU Scientific Library cannot be loaded";
}

gsl_multifit_nlinear_parameters gsl_multifit_nlinear_default_parameters(void) {
    DORVANE_REAL(gsl_multifit_nlinear_default_parameters);
    return real ? real() : gsl_multifit_nlinear_parameters{};
}

gsl_multifit_nlinear_workspace*
gsl_multifit_nlinear_alloc(const gsl_multifit_nlinear_type* T,
                           const gsl_multifit_nlinear_parameters* params, size_t n, size_t p) {
    DORVANE_REAL(gsl_multifit_nlinear_alloc);
    return real ? real(T, params, n, p) : nullptr;
}

void gsl_multifit_nlinear_free(gsl_multifit_nlinear_workspace* w) {
    DORVANE_REAL(gsl_multifit_nlinear_free);
    if (real) real(w);
}

int gsl_multifit_nlinear_init(const gsl_vector* x, gsl_multifit_nlinear_fdf* fdf,
                              gsl_multifit_nlinear_workspace* w) {
    DORVANE_REAL(gsl_multifit_nlinear_init);
    return real ? real(x, fdf, w) : GSL_EFAILED;
}

int gsl_multifit_nlinear_driver(
    const size_t maxiter, const double xtol, const double gtol, const double ftol,
    void (*callback)(const size_t iter, void* params, const gsl_multifit_nlinear_workspace* w),
    void* callback_params, int* info, gsl_multifit_nlinear_workspace* w) {
    DORVANE_REAL(gsl_multifit_nlinear_driver);
    return real ? real(maxiter, xtol, gtol, ftol, callback, callback_params, info, w) : GSL_EFAILED;
}

gsl_matrix* gsl_multifit_nlinear_jac(const gsl_multifit_nlinear_workspace* w) {
    DORVANE_REAL(gsl_multifit_nlinear_jac);
    return real ? real(w) : nullptr;
}

gsl_vector* gsl_multifit_nlinear_position(const gsl_multifit_nlinear_workspace* w) {
    DORVANE_REAL(gsl_multifit_nlinear_position);
    return real ? real(w) : nullptr;
}

gsl_vector* gsl_multifit_nlinear_residual(const gsl_multifit_nlinear_workspace* w) {
    DORVANE_REAL(gsl_multifit_nlinear_residual);
    return real ? real(w) : nullptr;
}

size_t gsl_multifit_nlinear_niter(const gsl_multifit_nlinear_workspace* w) {
    DORVANE_REAL(gsl_multifit_nlinear_niter);
    return real ? real(w) : 0;
}

int gsl_multifit_nlinear_covar(const gsl_matrix* J, const double epsrel, gsl_matrix* covar) {
    DORVANE_REAL(gsl_multifit_nlinear_covar);
    return real ? real(J, epsrel, covar) : GSL_EFAILED;
}

gsl_vector* gsl_vector_alloc(const size_t n) {
    DORVANE_REAL(gsl_vector_alloc);
    return real ? real(n) : nullptr;
}

void gsl_vector_free(gsl_vector* v) {
    DORVANE_REAL(gsl_vector_free);
    if (real) real(v);
}

int gsl_vector_memcpy(gsl_vector* dest, const gsl_vector* src) {
    DORVANE_REAL(gsl_vector_memcpy);
    return real ? real(dest, src) : GSL_EFAILED;
}

double gsl_vector_get(const gsl_vector* v, const size_t i) {
    DORVANE_REAL(gsl_vector_get);
    return real ? real(v, i) : NAN;
}

void gsl_vector_set(gsl_vector* v, const size_t i, double x) {
    DORVANE_REAL(gsl_vector_set);
    if (real) real(v, i, x);
}

gsl_matrix* gsl_matrix_alloc(const size_t n1, const size_t n2) {
    DORVANE_REAL(gsl_matrix_alloc);
    return real ? real(n1, n2) : nullptr;
}

void gsl_matrix_free(gsl_matrix* m) {
    DORVANE_REAL(gsl_matrix_free);
    if (real) real(m);
}

double gsl_matrix_get(const gsl_matrix* m, const size_t i, const size_t j) {
    DORVANE_REAL(gsl_matrix_get);
    return real ? real(m, i, j) : NAN;
}

int gsl_blas_ddot(const gsl_vector* X, const gsl_vector* Y, double* result) {
    DORVANE_REAL(gsl_blas_ddot);
    return real ? real(X, Y, result) : GSL_EFAILED;
}

} // extern "C"
