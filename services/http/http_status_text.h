// Reason phrases of the HTTP status codes the client names in its error texts.
#pragma once

// The phrase for `status` ("Not Found" for 404), or null for a status the table does not hold.
const char* HttpStatusText(long status);
