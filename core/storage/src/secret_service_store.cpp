// The credential store over libsecret. Each call runs on a worker thread
// under a time-out, because libsecret can block for ever (no session bus
// but a DISPLAY, a service waiting on a prompt); see the header.
#include "zandrelo/storage/secret_service_store.hpp"

#include <libsecret/secret.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "error_texts.hpp"

namespace zandrelo::storage {

namespace {

// Items carry exactly these two attributes; the schema's name is not
// matched, so items made by other tools with the same attributes count too.
const SecretSchema* schema() {
  static const SecretSchema instance = [] {
    SecretSchema s{};
    s.name = "it.zandrelo.desktop.ChiaveLocale";
    s.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
    s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[1] = {"user", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &instance;
}

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using Object = std::unique_ptr<T, ObjectUnref>;

struct ErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};
struct TableUnref {
  void operator()(GHashTable* t) const { g_hash_table_unref(t); }
};
struct ValueUnref {
  void operator()(SecretValue* v) const { secret_value_unref(v); }
};
struct ItemListFree {
  void operator()(GList* l) const { g_list_free_full(l, g_object_unref); }
};

// Takes a GError filled by a call, giving its message (or `otherwise`).
std::string cause_of(GError* raw, std::string_view otherwise) {
  std::unique_ptr<GError, ErrorFree> error(raw);
  if (error && error->message) return error->message;
  return std::string(otherwise);
}

std::unique_ptr<GHashTable, TableUnref> attributes_for(const std::string& service, const std::string& user) {
  return std::unique_ptr<GHashTable, TableUnref>(
      secret_attributes_build(schema(), "service", service.c_str(), "user", user.c_str(), nullptr));
}

using Kind = CredentialStoreFailure::Kind;

tl::unexpected<CredentialStoreFailure> fail(Kind kind, std::string text = {}) {
  return tl::unexpected(CredentialStoreFailure{kind, std::move(text)});
}

tl::expected<Object<SecretService>, CredentialStoreFailure> connect(GCancellable* cancellable) {
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, cancellable, &error);
  if (!service) return fail(Kind::Unreachable, cause_of(error, kNoAnswerText));
  return Object<SecretService>(service);
}

using ReadResult = tl::expected<std::optional<std::string>, CredentialStoreFailure>;
using WriteResult = tl::expected<void, CredentialStoreFailure>;

ReadResult read_entry(const std::string& service_name, const std::string& user, GCancellable* cancellable) {
  auto service = connect(cancellable);
  if (!service) return tl::unexpected(service.error());

  // "Missing" only counts with a default collection that is open: a locked
  // or absent one hides its items from a search.
  GError* error = nullptr;
  Object<SecretCollection> collection(secret_collection_for_alias_sync(
      service->get(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, cancellable, &error));
  if (!collection) return fail(Kind::NoDefaultCollection, cause_of(error, kNoDefaultCollectionText));
  if (secret_collection_get_locked(collection.get())) return fail(Kind::CollectionLocked);

  const auto attributes = attributes_for(service_name, user);
  std::unique_ptr<GList, ItemListFree> items(secret_service_search_sync(
      service->get(), schema(), attributes.get(),
      static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS), cancellable, &error));
  if (error) return fail(Kind::SearchFailed, cause_of(error, kSearchFailedText));
  if (!items) return std::optional<std::string>();

  // The first open item decides; only locked ones is a failure, not "missing".
  for (GList* at = items.get(); at != nullptr; at = at->next) {
    auto* item = static_cast<SecretItem*>(at->data);
    if (secret_item_get_locked(item)) continue;
    std::unique_ptr<SecretValue, ValueUnref> value(secret_item_get_secret(item));
    if (!value) return fail(Kind::SecretNotLoaded);
    const gchar* text = secret_value_get_text(value.get());
    if (!text) return fail(Kind::SecretNotText);
    return std::optional<std::string>(text);
  }
  return fail(Kind::ItemLocked);
}

WriteResult write_entry(const std::string& service_name, const std::string& user, const std::string& secret,
                        GCancellable* cancellable) {
  auto service = connect(cancellable);
  if (!service) return tl::unexpected(service.error());
  const auto attributes = attributes_for(service_name, user);
  std::unique_ptr<SecretValue, ValueUnref> value(
      secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain"));
  GError* error = nullptr;
  const gboolean stored =
      secret_service_store_sync(service->get(), schema(), attributes.get(), SECRET_COLLECTION_DEFAULT,
                                "Zandrelo: chiave di cifratura locale", value.get(), cancellable, &error);
  if (!stored) return fail(Kind::WriteRefused, cause_of(error, kWriteRefusedText));
  return {};
}

// One call's state, shared with its worker so that a worker left behind by
// a time-out still has somewhere to put its result.
template <class Result>
struct Call {
  std::mutex mutex;
  std::condition_variable finished;
  std::optional<Result> result;
  GCancellable* cancellable = g_cancellable_new();

  Call() = default;
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;
  ~Call() { g_object_unref(cancellable); }
};

template <class Result, class Work>
Result with_time_out(std::chrono::milliseconds timeout, Work work) {
  auto call = std::make_shared<Call<Result>>();
  try {
    std::thread([call, work = std::move(work)]() mutable {
      Result r = work(call->cancellable);
      std::lock_guard lock(call->mutex);
      call->result = std::move(r);
      call->finished.notify_all();
    }).detach();
  } catch (const std::system_error& e) {
    return fail(Kind::CallNotStarted, e.what());
  }
  std::unique_lock lock(call->mutex);
  if (!call->finished.wait_for(lock, timeout, [&] { return call->result.has_value(); })) {
    g_cancellable_cancel(call->cancellable);
    return fail(Kind::TimedOut);
  }
  return std::move(*call->result);
}

}  // namespace

SecretServiceStore::SecretServiceStore(std::chrono::milliseconds timeout) : timeout_(timeout) {}

tl::expected<std::optional<std::string>, CredentialStoreFailure> SecretServiceStore::read(std::string_view service,
                                                                                        std::string_view user) {
  return with_time_out<ReadResult>(
      timeout_, [service = std::string(service), user = std::string(user)](GCancellable* cancellable) {
        return read_entry(service, user, cancellable);
      });
}

tl::expected<void, CredentialStoreFailure> SecretServiceStore::write(std::string_view service, std::string_view user,
                                                                     std::string_view secret) {
  return with_time_out<WriteResult>(
      timeout_, [service = std::string(service), user = std::string(user),
                 secret = std::string(secret)](GCancellable* cancellable) {
        return write_entry(service, user, secret, cancellable);
      });
}

}  // namespace zandrelo::storage
