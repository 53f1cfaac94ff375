"""zandrelo-devserver over the dictionary sources as they are now, for the scorers.

Signs the sources with a throw-away key, starts the development server of a
build tree trusting that key, in a data folder of its own, and calls its
commands:

  server = SignedDevserver(build)
  entities = server.call('detect_entities', {'text': '...'})['entities']
  server.stop()
"""
import json, os, subprocess, tempfile, urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class SignedDevserver:
    def __init__(self, build):
        build = os.path.abspath(build)
        sign = os.path.join(build, 'tools/zandrelo-sign/zandrelo-sign')
        work = tempfile.mkdtemp(prefix='zandrelo-score-')
        packages = os.path.join(work, 'pacchetti')
        os.mkdir(packages)
        key = os.path.join(work, 'chiave')
        subprocess.run([sign, 'keygen', key], check=True, stdout=subprocess.DEVNULL)
        public = subprocess.run([sign, 'public-key', key], check=True, capture_output=True, text=True).stdout.strip()
        subprocess.run(['sh', os.path.join(ROOT, 'scripts/sign-dictionaries.sh'), key], check=True,
                       stdout=subprocess.DEVNULL,
                       env=dict(os.environ, ZANDRELO_SIGN=sign, ZANDRELO_DICTIONARY_PACKAGES=packages))
        env = dict(os.environ, ZANDRELO_DATA_DIR=os.path.join(work, 'dati'), XDG_DATA_HOME=os.path.join(work, 'xdg'),
                   ZANDRELO_DICTIONARIES_DIR=packages)
        self.server = subprocess.Popen([os.path.join(build, 'apps/desktop/app/zandrelo-devserver'), '--trusted-key',
                                        public], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
        self.url, self.token = self.server.stdout.readline().split()

    def call(self, command, args):
        request = urllib.request.Request(self.url + 'ipc/' + command, data=json.dumps(args).encode(),
                                         headers={'X-Zandrelo-Token': self.token})
        answer = json.load(urllib.request.urlopen(request))
        if not answer['ok']:
            raise SystemExit(f'{command}: {answer["body"]}')
        return answer['body']

    def stop(self):
        self.server.terminate()
