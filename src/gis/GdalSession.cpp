/*
 * Registers GDAL's drivers once and routes GDAL's error reports into a GdalMessages object while
 * that object lives. The constructor pushes a handler whose user data is the object, and the
 * destructor pops it. Objects must therefore end in the reverse order of their creation.
 */
#include "GdalSession.h"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

namespace korvelan::gis {

struct GdalMessagesAccess {
  static void Collect(CPLErr level, CPLErrorNum, const char* message) {
    auto* self = static_cast<GdalMessages*>(CPLGetErrorHandlerUserData());
    // Only reports of CE_Failure or worse are kept; warnings and debug reports are dropped.
    if (self && level >= CE_Failure && message) self->failures_.emplace_back(message);
  }
};

namespace {

void CPL_STDCALL CollectMessage(CPLErr level, CPLErrorNum number, const char* message) {
  GdalMessagesAccess::Collect(level, number, message);
}

}  // namespace

void EnsureGdal() {
  static std::once_flag once;
  // call_once registers the drivers once, even when the first calls come from several threads at
  // the same time.
  std::call_once(once, [] { GDALAllRegister(); });
}

GdalMessages::GdalMessages() {
  EnsureGdal();
  CPLPushErrorHandlerEx(CollectMessage, this);
  // Clears GDAL's last-error state so that an earlier error cannot show through this scope.
  CPLErrorReset();
}

GdalMessages::~GdalMessages() { CPLPopErrorHandler(); }

std::string GdalMessages::LastFailure() const { return failures_.empty() ? std::string() : failures_.back(); }

std::string GdalMessages::Reason() const {
  const std::string failure = LastFailure();
  return failure.empty() ? std::string() : ": " + failure;
}

}  // namespace korvelan::gis
