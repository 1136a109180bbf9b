// Payload cipher cost against raw AES-128-CBC, and sequential requests to the loopback server
// with a new TLS connection each.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <thread>

#include "client/net/api/api_config.h"
#include "client/net/crypto/aes_crypt_utility.h"
#include "client/net/http/http_client.h"
#include "testserver/loopback_server.h"

namespace {
// Times a 64 KiB encrypt and decrypt round trip twice, once with OpenSSL directly and once through
// AesCryptUtility, using the same key and body so that the difference is the utility's own cost. A
// third benchmark sends small enciphered requests one after another to a local HTTPS server and
// pumps the client until each is answered.
const std::string kKey = "0123456789abcdef";
const std::vector<uint8_t> kBody(64 * 1024, 0x5a);

void RawAes(bool encrypt, const uint8_t* in, int n, const uint8_t* iv, std::vector<uint8_t>& out) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(kKey.data()), iv, encrypt);
  // CBC padding adds 1 to 16 bytes. The 65,536-byte body is a whole number of blocks, so it gains
  // a full block and becomes 65,552 bytes.
  out.resize(static_cast<size_t>(n) + 16);
  int a = 0, b = 0;
  EVP_CipherUpdate(ctx, out.data(), &a, in, n);
  EVP_CipherFinal_ex(ctx, out.data() + a, &b);
  // Trims to what was written: a bytes from the update and b from the final block. Decrypting
  // 65,552 bytes gives 65,536 and 0.
  out.resize(static_cast<size_t>(a + b));
  EVP_CIPHER_CTX_free(ctx);
}

void BM_RawAes128Cbc64KiB(benchmark::State& state) {
  uint8_t iv[16] = {1};
  // Reused across iterations, so the buffers stop allocating after the first round.
  std::vector<uint8_t> c, p;
  for (auto _ : state) {
    RawAes(true, kBody.data(), static_cast<int>(kBody.size()), iv, c);
    RawAes(false, c.data(), static_cast<int>(c.size()), iv, p);
    benchmark::DoNotOptimize(p.data());
  }
  // Counts the body once per iteration, so the reported rate is for the whole round trip, not for
  // one direction.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBody.size()));
}
BENCHMARK(BM_RawAes128Cbc64KiB);

void BM_PayloadEncryptDecrypt64KiB(benchmark::State& state) {
  for (auto _ : state) {
    auto c = Ludra::AesCryptUtility::EncryptAutoIV(kBody, kKey);
    auto p = Ludra::AesCryptUtility::DecryptAutoIV(c, kKey);
    benchmark::DoNotOptimize(p.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBody.size()));
}
BENCHMARK(BM_PayloadEncryptDecrypt64KiB);

void BM_SequentialRequestsNewTlsConnection(benchmark::State& state) {
  Ludra::testserver::LoopbackServer server;
  server.Start();
  Ludra::HttpClient::SetExtraCaFile(server.CaFile());
  std::string url = "https://localhost:" + std::to_string(server.Port()) + "/manage/check";
  auto body = Ludra::AesCryptUtility::EncryptAutoIV(std::vector<uint8_t>{'{', '}'}, Ludra::ApiConfig::DefaultSecureKey());
  for (auto _ : state) {
    bool done = false;
    auto r = std::make_shared<Ludra::HttpClientRequest>(
        url, true,
        [&](Ludra::HttpClientRequest&, std::shared_ptr<Ludra::HttpClientResponse> res) {
          // Set before the check, so a failed request also ends the wait below.
          done = true;
          if (!res || res->StatusCode != 200) state.SkipWithError("request failed");
        },
        nullptr);
    // Without keep-alive each request has to open its own connection, handshake included.
    r->SetKeepAlive(false);
    r->SetConnectTimeout(15);
    r->SetRawBody(body);
    r->Send();
    // The callback writes to this iteration's done, so the loop must not move on before it has
    // run.
    while (!done) {
      Ludra::HttpClient::Instance().Update();
      std::this_thread::yield();
    }
  }
  state.SetItemsProcessed(state.iterations());
  server.Stop();
}
// Wall time is used because much of a request is spent waiting on the server and the connection.
BENCHMARK(BM_SequentialRequestsNewTlsConnection)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
