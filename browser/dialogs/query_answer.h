// The code a page's query is answered with: the answer's "code" when it is JSON with an integer
// code (0 when it has none); an answer that is not JSON is replaced by code 1 with "{}", so the
// page always hears back.
#pragma once

#include <string>

int AnswerCode(std::wstring& answer);
