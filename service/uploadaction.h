#pragma once

#include <httplib.h>

struct ServiceContext;

// The package upload: one multipart part "SCRIPT_DOC_NM" whose file name is
// "<userId>_<pnsCd>_<login key>" and whose content is the product package.
namespace UploadAction {

void handle(const httplib::Request &req, httplib::Response &res, ServiceContext &context);

} // namespace UploadAction
