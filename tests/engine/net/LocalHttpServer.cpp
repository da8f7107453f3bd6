#include "tests/engine/net/LocalHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

// A throw-away identity for 127.0.0.1, made fresh for each server: no key is ever stored.
struct SelfSigned {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;

    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // X.509 versions count from zero, so 2 means version 3, the version that may carry the
        // extensions added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // The validity starts an hour ago, so a client checking right after creation cannot find
        // the certificate not yet valid.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Using the subject's own name as issuer makes the certificate self-issued; the name is
        // copied, so its CN entry has to be in place first.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        for (const char* ext : {"IP:127.0.0.1"}) {
            // A client that connects by address looks for that address here. X509_add_ext stores a
            // copy, hence the free straight after.
            X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, ext);
            X509_add_ext(cert, e, -1);
            X509_EXTENSION_free(e);
        }
        // CA:TRUE lets the certificate act as its own authority when a client loads it into a
        // trust store.
        X509_EXTENSION* bc = X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, "critical,CA:TRUE");
        X509_add_ext(cert, bc, -1);
        X509_EXTENSION_free(bc);
        // The signature covers every field set above, so it must come last.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    void WriteCertificate(const std::filesystem::path& file) const {
        FILE* f = std::fopen(file.c_str(), "w");
        if (!f) throw std::runtime_error("cannot write " + file.string());
        PEM_write_X509(f, cert);
        std::fclose(f);
    }
};

}  // namespace

// Members are destroyed in reverse order, so the server goes before the key and certificate it was
// built from.
struct LocalHttpServer::Impl {
    std::unique_ptr<SelfSigned> identity;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
};

LocalHttpServer::LocalHttpServer(Handler handler, Scheme scheme) : impl_(std::make_unique<Impl>()), scheme_(scheme) {
    if (scheme == Scheme::HttpsSelfSigned) {
        impl_->identity = std::make_unique<SelfSigned>();
        impl_->server = std::make_unique<httplib::SSLServer>(impl_->identity->cert, impl_->identity->key);
    } else {
        impl_->server = std::make_unique<httplib::Server>();
    }
    httplib::Server& s = *impl_->server;
    // One request per connection and enough workers that a hundred clients never queue
    // behind kept-alive connections.
    s.set_keep_alive_max_count(1);
    s.new_task_queue = [] { return new httplib::ThreadPool(32); };
    // May run on several workers at once: the counter is atomic and the rest is local to the call.
    // The hit is counted before the handler runs, so a test can see a request that is still being
    // held.
    auto serve = [this, handler](const httplib::Request& req, httplib::Response& res) {
        ++hits_;
        HttpExchange ex;
        ex.method = req.method;
        ex.path = req.path;
        ex.body = req.body;
        for (const auto& [k, v] : req.headers) ex.headers[k] = v;
        auto q = req.target.find('?');
        if (q != std::string::npos) ex.query = req.target.substr(q + 1);
        HttpAnswer a = handler(ex);
        res.status = a.status;
        res.set_content(a.body, a.contentType.c_str());
    };
    s.Get(".*", serve);
    s.Post(".*", serve);
    int listening = -1;
    s.set_socket_options([&listening](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    port_ = s.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test server could not bind to 127.0.0.1");
    // The library listens with a backlog of 5; a hundred clients connecting at once would see
    // dropped handshakes and retry a second later. Listening again raises the backlog.
    if (listening >= 0) ::listen(listening, 512);
    // listen_after_bind blocks until stop() is called, so it needs a thread of its own.
    impl_->thread = std::thread([&s] { s.listen_after_bind(); });
    while (!s.is_running()) std::this_thread::yield();
    if (impl_->identity) {
        certFile_ = std::filesystem::temp_directory_path() /
                    ("zem-test-cert-" + std::to_string(::getpid()) + "-" + std::to_string(port_) + ".pem");
        impl_->identity->WriteCertificate(certFile_);
    }
}

LocalHttpServer::~LocalHttpServer() {
    // stop() makes the listening call return, which lets the join finish. A handler that is still
    // blocked holds the join up, so tests must release their latches first.
    impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    if (!certFile_.empty()) std::filesystem::remove(certFile_);
}

std::string LocalHttpServer::BaseUrl() const {
    return std::string(scheme_ == Scheme::Http ? "http" : "https") + "://127.0.0.1:" + std::to_string(port_);
}

// Binding to port 0 makes the kernel pick a free port, and getsockname reads back which one it
// was.
int LocalHttpServer::ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    ::close(fd);  // bound but never listening, then closed: connecting is refused
    return port;
}

}  // namespace testing_support
