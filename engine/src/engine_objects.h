// The control's engine handles: the browser, its frames and document requests.
#pragma once

#include <mutex>
#include <string>

#include "engine/cef_types.h"

namespace engine {

// A frame of the page. The page driver keeps one per frame and moves it along with the frame's
// navigations; callbacks get a snapshot of it, which keeps what the frame was at that moment.
class FrameImpl : public CefFrame {
 public:
  FrameImpl(std::string id, bool main) : id_(std::move(id)), main_(main) {}
  bool IsMain() const override { return main_; }
  std::string GetIdentifier() const override { return id_; }
  std::wstring GetURL() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return url_;
  }
  std::wstring GetOrigin() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return origin_;
  }
  std::string GetDocumentId() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return documentId_;
  }
  void SetURL(const std::wstring& url) {
    std::lock_guard<std::mutex> lock(mutex_);
    url_ = url;
  }
  // The frame's current document; empty texts when it has none (between two documents).
  void SetDocument(const std::wstring& origin, const std::string& documentId) {
    std::lock_guard<std::mutex> lock(mutex_);
    origin_ = origin;
    documentId_ = documentId;
  }
  // A frame that keeps this one's present state for good.
  scoped_refptr<FrameImpl> Snapshot() const {
    scoped_refptr<FrameImpl> copy(new FrameImpl(id_, main_));
    std::lock_guard<std::mutex> lock(mutex_);
    copy->url_ = url_;
    copy->origin_ = origin_;
    copy->documentId_ = documentId_;
    return copy;
  }

 private:
  const std::string id_;
  const bool main_;
  mutable std::mutex mutex_;
  std::wstring url_;
  std::wstring origin_;
  std::string documentId_;
};

class BrowserImpl : public CefBrowser {
 public:
  explicit BrowserImpl(int id) : id_(id) {}
  int GetIdentifier() const override { return id_; }
  scoped_refptr<CefFrame> GetMainFrame() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return main_;
  }
  scoped_refptr<FrameImpl> MainFrameImpl() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return main_;
  }
  void SetMainFrame(scoped_refptr<FrameImpl> f) {
    std::lock_guard<std::mutex> lock(mutex_);
    main_ = std::move(f);
  }

 private:
  const int id_;
  mutable std::mutex mutex_;
  scoped_refptr<FrameImpl> main_;
};

class RequestImpl : public CefRequest {
 public:
  RequestImpl(std::wstring url, std::wstring method) : url_(std::move(url)), method_(std::move(method)) {}
  std::wstring GetURL() const override { return url_; }
  std::wstring GetMethod() const override { return method_; }

 private:
  const std::wstring url_, method_;
};

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

}  // namespace engine
