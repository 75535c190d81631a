// Where the tests find the build, the loopback peers and their records, and small helpers to
// steer the package server.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

namespace testenv {

std::wstring BuildDir();    // Windows path of the build folder
std::wstring SourceDir();   // Windows path of the checkout
std::wstring PeersDir();    // state of the loopback peers (certificates, received events)
std::wstring PackageDir();  // packages the package server offers
std::wstring OutDir();      // pictures and other output for a person to look at (made on demand)

// https://localhost:8443 + path (the package server with the test CA's certificate).
std::string ServerUrl(const std::string& path, int port = 8443);
inline const char kPackagePath[] = "/brennik8.0/Tallisko/Tallisko.zip";

// Chooses what the package path answers: mode "ok", "404", "cut", ... and the file served.
// Held: a GET of the package path gets no answer at all until ReleasePackage (HEADs are answered).
void SetPackageMode(const std::string& mode, const std::string& file = "Tallisko.zip", bool held = false);
// Lets the held GETs of the package path be answered; false when the server did not take it.
bool ReleasePackage();

// Chooses how the HTTPS collector answers later POSTs: "ok" (200 {"code":0}), "code1" (200 {"code":1}),
// "text" (200, not JSON), "500", "stall" (no answer). Returns false when the collector did not take it.
bool SetCollectorReply(const std::string& mode);

// Events the collectors received so far, as recorded ("event", "error", "path", ...).
// file: L"events-udp.jsonl" or L"events-https.jsonl".
std::vector<Json::Value> ReadEvents(const std::wstring& file);
// Waits until at least `count` events are recorded past `skip`, or `ms` pass; returns those.
std::vector<Json::Value> WaitForEvents(const std::wstring& file, size_t skip, size_t count, int ms);

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::wstring& path);

// Fills 64 KB of the stack below the caller's frame with `value`: a call the caller makes next finds
// it in any local it reads without setting first (a handle the system hands back unset, say).
void LeaveOnTheStack(void* value);

std::string Utf8(const std::wstring& w);
std::wstring Wide(const std::string& utf8);

}  // namespace testenv
