/*
 * Derives the values of an AES-256 PDF encryption dictionary with libcrypto. MakeAes256Keys draws
 * a random file key and salts, hashes each password through Aes256PasswordHash, wraps the file key
 * under those hashes with AES-256-CBC and encrypts the permission block built from the P value
 * that PermissionBits produces. The algorithms are fetched once into a process-wide Algorithms
 * instance. Each call creates one cipher context and reuses it, reinitialised, for every AES step.
 * Any libcrypto failure surfaces as PdfError.
 */
#include "platform/pdf/aes256_keys.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "platform/pdf/pdf_encryptor.h"

namespace payslip::pdf {
namespace {

// One hash costs about 70 rounds of AES and SHA-2 over a few kilobytes; done in
// bulk through libcrypto it takes a fraction of what per-block calls would, and
// a batch of protected payslips spends most of its time here.

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The unique_ptr frees the context on every exit, including a PdfError thrown by a later step.
CipherContext NewCipherContext() {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) throw PdfError("Cannot prepare the PDF encryption");
  return context;
}

// The libcrypto calls used here report success as 1; any other value becomes a PdfError.
void Check(int result) {
  if (result != 1) throw PdfError("Cannot compute the PDF encryption keys");
}

// The algorithms, looked up once: a lookup per use costs a lock and a search.
struct Algorithms {
  // A function-local static is built on first use, its initialisation is thread-safe in C++, and
  // every later call shares it.
  static const Algorithms& Get() {
    static const Algorithms algorithms;
    return algorithms;
  }
  // A failed fetch leaves its pointer null; AesCbc and Digest throw only when a null algorithm is
  // actually used.
  Algorithms()
      : aes128(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr)),
        aes256(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr)),
        sha256(EVP_MD_fetch(nullptr, "SHA256", nullptr)),
        sha384(EVP_MD_fetch(nullptr, "SHA384", nullptr)),
        sha512(EVP_MD_fetch(nullptr, "SHA512", nullptr)) {}
  // Kept for the life of the process.
  EVP_CIPHER* aes128;
  EVP_CIPHER* aes256;
  EVP_MD* sha256;
  EVP_MD* sha384;
  EVP_MD* sha512;
};

// AES-CBC encryption without padding into `out`; `data` is a whole number of blocks.
void AesCbc(EVP_CIPHER_CTX* context, const EVP_CIPHER* cipher, const unsigned char* key,
            const unsigned char* iv, const std::string& data, std::string& out) {
  if (!cipher) throw PdfError("Cannot prepare the PDF encryption: AES is not available");
  Check(EVP_EncryptInit_ex(context, cipher, nullptr, key, iv));
  // With padding off, the output has exactly the input's length, so the input must already fill
  // whole 16-byte blocks.
  Check(EVP_CIPHER_CTX_set_padding(context, 0));
  out.resize(data.size());
  int written = 0;
  Check(EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
                          reinterpret_cast<const unsigned char*>(data.data()),
                          static_cast<int>(data.size())));
}

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::string Digest(const EVP_MD* md, const std::string& data) {
  if (!md) throw PdfError("Cannot prepare the PDF encryption: SHA-2 is not available");
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  Check(EVP_Digest(data.data(), data.size(), out, &size, md, nullptr));
  return std::string(reinterpret_cast<const char*>(out), size);
}

std::string RandomBytes(int count) {
  std::string bytes(count, '\0');
  Check(RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count));
  return bytes;
}

std::string CutPassword(std::string_view password) { return std::string(password.substr(0, 127)); }

const std::string kZeroIv(16, '\0');

}  // namespace

std::int32_t PermissionBits(const Permissions& allow) {
  // All bits are set except bits 1 and 2, and the clears below remove what is not allowed. With
  // default Permissions (print and high-quality print only), bits 4, 5, 6, 9 and 11 are cleared,
  // giving 0xFFFFFAC4, that is -1340.
  std::uint32_t bits = ~std::uint32_t{0b11};
  auto clear = [&bits](int bit) { bits &= ~(std::uint32_t{1} << (bit - 1)); };
  if (!allow.print) clear(3);
  if (!allow.print || !allow.printHighQuality) clear(12);
  if (!allow.change) clear(4);
  if (!allow.copy) clear(5);
  if (!allow.annotate) clear(6);
  if (!allow.fillForms) clear(9);
  if (!allow.assemble) clear(11);
  return static_cast<std::int32_t>(bits);
}

std::string Aes256PasswordHash(std::string_view password, std::string_view salt,
                               std::string_view userKey) {
  const Algorithms& algorithms = Algorithms::Get();
  CipherContext context = NewCipherContext();
  std::string K =
      Digest(algorithms.sha256, std::string(password) + std::string(salt) + std::string(userKey));
  std::string repeated, E;
  // Rounds continue past 64 until the last byte of E is at most round - 32.
  for (int round = 1;; ++round) {
    std::string K1 = std::string(password) + K + std::string(userKey);
    repeated.clear();
    // Sixty-four copies make the plaintext a multiple of 64 bytes whatever the password length, so
    // the unpadded AES below always gets whole blocks.
    for (int i = 0; i < 64; ++i) repeated += K1;
    AesCbc(context.get(), algorithms.aes128, Bytes(K), Bytes(K) + 16, repeated, E);
    unsigned sum = 0;
    // The sum of E's first 16 bytes picks the next digest: a remainder mod 3 of 0, 1 or 2 selects
    // SHA-256, SHA-384 or SHA-512.
    for (int i = 0; i < 16; ++i) sum += static_cast<unsigned char>(E[i]);
    const EVP_MD* next = sum % 3 == 0   ? algorithms.sha256
                         : sum % 3 == 1 ? algorithms.sha384
                                        : algorithms.sha512;
    K = Digest(next, E);
    // At round 64 the loop stops if E's last byte is at most 32, and at round 70 if it is at most
    // 38: each extra round raises the bound by one.
    if (round >= 64 && static_cast<unsigned char>(E.back()) <= static_cast<unsigned>(round - 32)) {
      break;
    }
  }
  return K.substr(0, 32);
}

Aes256Keys MakeAes256Keys(std::string_view userPassword, std::string_view ownerPassword,
                          std::int32_t permissionBits) {
  const Algorithms& algorithms = Algorithms::Get();
  std::string user = CutPassword(userPassword);
  std::string owner = CutPassword(ownerPassword);
  CipherContext context = NewCipherContext();
  Aes256Keys keys;
  keys.fileKey = RandomBytes(32);
  auto encrypt = [&](const std::string& key, const std::string& data) {
    std::string out;
    AesCbc(context.get(), algorithms.aes256, Bytes(key), Bytes(kZeroIv), data, out);
    return out;
  };
  auto wrap = [&](const std::string& hash) { return encrypt(hash, keys.fileKey); };

  std::string userValidationSalt = RandomBytes(8), userKeySalt = RandomBytes(8);
  // U is 48 bytes: the 32-byte hash followed by both 8-byte salts in the clear, so a reader can
  // redo the hash.
  keys.U = Aes256PasswordHash(user, userValidationSalt, "") + userValidationSalt + userKeySalt;
  // UE is the file key encrypted under the key-salt hash. At 32 bytes it is two whole AES blocks.
  keys.UE = wrap(Aes256PasswordHash(user, userKeySalt, ""));

  std::string ownerValidationSalt = RandomBytes(8), ownerKeySalt = RandomBytes(8);
  // The owner hashes mix in the finished U, so U must be computed first.
  keys.O =
      Aes256PasswordHash(owner, ownerValidationSalt, keys.U) + ownerValidationSalt + ownerKeySalt;
  keys.OE = wrap(Aes256PasswordHash(owner, ownerKeySalt, keys.U));

  std::string perms(16, '\0');
  auto bits = static_cast<std::uint32_t>(permissionBits);
  // Bytes 0 to 3 hold P with the low byte first; for -1340 (0xFFFFFAC4) they are C4 FA FF FF.
  for (int i = 0; i < 4; ++i) perms[i] = static_cast<char>((bits >> (8 * i)) & 0xff);
  for (int i = 4; i < 8; ++i) perms[i] = '\xff';
  perms[8] = 'T';  // metadata encrypted
  perms.replace(9, 3, "adb");
  perms.replace(12, 4, RandomBytes(4));
  keys.Perms = encrypt(keys.fileKey, perms);
  return keys;
}

}  // namespace payslip::pdf
